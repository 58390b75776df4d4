// The text a feed element carries, in the one form every reader of an
// item's values takes: HTML or plain text that plainText() makes plain.
#pragma once

#include <string>

namespace tinyxml2 {
class XMLElement;
}

namespace ember::rss {

// All of the element's text and CDATA as they are when it holds text only
// (escaped HTML, CDATA, plain words). When it holds elements (HTML written
// straight into the feed) its content comes back as markup, text escaped, so
// that it reads like the escaped form.
std::string elementText(const tinyxml2::XMLElement& element);

// The content of an Atom text of type "xhtml": the inside of its wrapping
// div, as markup.
std::string xhtmlText(const tinyxml2::XMLElement& element);

}  // namespace ember::rss
