#include "serializer/includes.h"

#include <tinyxml2.h>

#include "platform/platform.h"

namespace Serializer {
namespace {

// A file that includes itself would otherwise expand for ever.
constexpr int maxIncludes = 1000;

struct Expansion {
  tinyxml2::XMLDocument& document;
  std::string baseDirectory;
  int count = 0;
};

// Replaces the include `element` by the root of the document it names (or
// by nothing when that fails). Returns the node that took its place, or
// null.
tinyxml2::XMLNode* includeStep(Expansion& expansion, tinyxml2::XMLElement* element) {
  const char* hrefText = element->Attribute("href");
  const std::string href = hrefText ? hrefText : "";
  // A document without a directory (a bare file name, or text in memory)
  // resolves its includes in the working directory, never at the root of
  // the file system.
  const std::string path =
      expansion.baseDirectory.empty() ? href : expansion.baseDirectory + "/" + href;
  tinyxml2::XMLNode* parent = element->Parent();
  tinyxml2::XMLNode* copy = nullptr;

  if (++expansion.count > maxIncludes) {
    // Reported once; the includes past the limit are dropped quietly.
    if (expansion.count == maxIncludes + 1)
      platform::reportFatalError("Too many nested includes.", href);
  } else {
    tinyxml2::XMLDocument included;
    included.LoadFile(path.c_str());
    const tinyxml2::XMLElement* root = included.RootElement();
    if (included.Error() || !root) {
      platform::reportFatalError(included.Error() ? describeError(included) : "Empty document",
                                 href);
    } else {
      copy = root->DeepClone(&expansion.document);
      parent->InsertAfterChild(element, copy);
    }
  }
  // A failed include leaves nothing in its place.
  parent->DeleteChild(element);
  return copy;
}

bool isInclude(const tinyxml2::XMLNode* node) {
  const tinyxml2::XMLElement* element = node->ToElement();
  return element && std::string(element->Name()) == "xi:include";
}

void walk(Expansion& expansion, tinyxml2::XMLNode* node) {
  tinyxml2::XMLNode* child = node->FirstChild();
  while (child) {
    if (isInclude(child)) {
      // The walk goes on with what took the include's place, itself
      // possibly an include, and never back over the siblings already
      // walked: a file full of includes costs time in proportion to what
      // it expands to.
      tinyxml2::XMLNode* next = child->NextSibling();
      tinyxml2::XMLNode* copy = includeStep(expansion, child->ToElement());
      child = copy ? copy : next;
      continue;
    }
    walk(expansion, child);
    child = child->NextSibling();
  }
}

}  // namespace

void expandIncludes(tinyxml2::XMLDocument& document, const std::string& baseDirectory) {
  tinyxml2::XMLElement* root = document.RootElement();
  if (!root) return;
  Expansion expansion{document, baseDirectory};
  walk(expansion, root);
}

std::string describeError(const tinyxml2::XMLDocument& document) {
  switch (document.ErrorID()) {
    case tinyxml2::XML_SUCCESS: return "No error";
    case tinyxml2::XML_ERROR_FILE_NOT_FOUND: return "Failed to open file";
    case tinyxml2::XML_ERROR_FILE_COULD_NOT_BE_OPENED: return "Failed to open file";
    case tinyxml2::XML_ERROR_FILE_READ_ERROR: return "Failed to read file";
    case tinyxml2::XML_ERROR_PARSING_ELEMENT: return "Error parsing Element.";
    case tinyxml2::XML_ERROR_PARSING_ATTRIBUTE: return "Error parsing attribute.";
    case tinyxml2::XML_ERROR_PARSING_TEXT: return "Error reading text.";
    case tinyxml2::XML_ERROR_PARSING_CDATA: return "Error reading CDATA.";
    case tinyxml2::XML_ERROR_PARSING_COMMENT: return "Error parsing Comment.";
    case tinyxml2::XML_ERROR_PARSING_DECLARATION: return "Error parsing Declaration.";
    case tinyxml2::XML_ERROR_PARSING_UNKNOWN: return "Error parsing Unknown.";
    case tinyxml2::XML_ERROR_EMPTY_DOCUMENT: return "Document empty.";
    case tinyxml2::XML_ERROR_MISMATCHED_ELEMENT: return "Error reading end tag.";
    case tinyxml2::XML_ERROR_PARSING: return "Error parsing.";
    case tinyxml2::XML_ELEMENT_DEPTH_EXCEEDED: return "Elements nested too deeply.";
    default: return document.ErrorName();
  }
}

}  // namespace Serializer
