#include "serializer/includes.h"

#include <tinyxml2.h>

#include "platform/platform.h"

namespace Serializer {
namespace {

// A file that includes itself would otherwise expand for ever.
constexpr int maxIncludes = 1000;
// Nor may included content include more without end: every level may nest
// elements as deep as the parser allows, and readers walk elements by
// recursion, so the expanded tree stays a few thousand levels deep at most.
constexpr int maxNesting = 16;

struct Expansion {
  tinyxml2::XMLDocument& document;
  std::string baseDirectory;
  int count = 0;
  bool limitReported = false;
};

bool isInclude(const tinyxml2::XMLNode* node) {
  const tinyxml2::XMLElement* element = node->ToElement();
  return element && std::string(element->Name()) == "xi:include";
}

// Replaces the include `element`, found `nesting` includes deep, by the
// root of the document it names (or by nothing when that fails or a limit
// is reached). Returns the node that took its place, or null.
tinyxml2::XMLNode* includeStep(Expansion& expansion, tinyxml2::XMLElement* element, int nesting) {
  const char* hrefText = element->Attribute("href");
  const std::string href = hrefText ? hrefText : "";
  // A document without a directory (a bare file name, or text in memory)
  // resolves its includes in the working directory, never at the root of
  // the file system.
  const std::string path =
      expansion.baseDirectory.empty() ? href : expansion.baseDirectory + "/" + href;
  tinyxml2::XMLNode* parent = element->Parent();
  tinyxml2::XMLNode* copy = nullptr;

  if (nesting >= maxNesting || ++expansion.count > maxIncludes) {
    // Reported once; the includes past a limit are dropped quietly.
    if (!expansion.limitReported) platform::reportFatalError("Too many nested includes.", href);
    expansion.limitReported = true;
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

void walk(Expansion& expansion, tinyxml2::XMLNode* node, int nesting);

// Expands the includes in and below `node`, which is `nesting` includes
// deep; an include is replaced, and what took its place is expanded one
// level deeper. Each node is walked once.
void expand(Expansion& expansion, tinyxml2::XMLNode* node, int nesting) {
  while (isInclude(node)) {
    node = includeStep(expansion, node->ToElement(), nesting);
    if (!node) return;
    ++nesting;
  }
  walk(expansion, node, nesting);
}

void walk(Expansion& expansion, tinyxml2::XMLNode* node, int nesting) {
  tinyxml2::XMLNode* child = node->FirstChild();
  while (child) {
    tinyxml2::XMLNode* next = child->NextSibling();
    expand(expansion, child, nesting);
    child = next;
  }
}

}  // namespace

void expandIncludes(tinyxml2::XMLDocument& document, const std::string& baseDirectory) {
  tinyxml2::XMLElement* root = document.RootElement();
  if (!root) return;
  Expansion expansion{document, baseDirectory};
  walk(expansion, root, 0);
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
