#include "net/feed_text.h"

#include <tinyxml2.h>

namespace ember::rss {
namespace {

// The children of `parent` written back as XML. tinyxml2 limits how deep a
// document nests, so the printer's recursion is bounded.
std::string markupOf(const tinyxml2::XMLNode& parent) {
  tinyxml2::XMLPrinter printer(nullptr, true);
  for (const tinyxml2::XMLNode* node = parent.FirstChild(); node; node = node->NextSibling())
    node->Accept(&printer);
  return printer.CStr();
}

}  // namespace

std::string elementText(const tinyxml2::XMLElement& element) {
  if (element.FirstChildElement()) return markupOf(element);
  std::string text;
  for (const tinyxml2::XMLNode* node = element.FirstChild(); node; node = node->NextSibling())
    if (const tinyxml2::XMLText* part = node->ToText()) text += part->Value();
  return text;
}

std::string xhtmlText(const tinyxml2::XMLElement& element) {
  const tinyxml2::XMLElement* div = element.FirstChildElement();
  return markupOf(div ? *div : element);
}

}  // namespace ember::rss
