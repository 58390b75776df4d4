// Expansion of "xi:include" elements in a freshly parsed document.
#pragma once

#include <string>

namespace tinyxml2 {
class XMLDocument;
}

namespace Serializer {

// Replaces every <xi:include href="..."/> by a copy of the root element of
// the document it names, resolved against `baseDirectory` (the working
// directory when empty). Included content is expanded too, always against
// the outermost document's directory. At most 1000 includes are expanded,
// nested at most 16 deep; past either limit includes are dropped, and
// reported once.
void expandIncludes(tinyxml2::XMLDocument& document, const std::string& baseDirectory);

// A parser's error as a short description.
std::string describeError(const tinyxml2::XMLDocument& document);

}  // namespace Serializer
