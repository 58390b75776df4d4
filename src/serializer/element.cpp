/*
 * Readers and writers wrapping single nodes of a tinyxml2 tree. A reader walks its children with a
 * lazily set cursor; each child it returns is a new reader owned in its handedOut_, valid until
 * the next rewind or its own destruction. Scalar reads parse the text of the first child, and
 * writers append children, text and attributes.
 */
#include "serializer/element.h"

#include <tinyxml2.h>

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace Serializer {

Element::Element(std::string name, tinyxml2::XMLNode* node, Element* owner)
    : name_(std::move(name)), node_(node), owner_(owner) {}

Element::~Element() = default;

// ---- reading ----------------------------------------------------------------

tinyxml2::XMLNode* ElementReader::firstChild() const {
  if (!node()) return nullptr;
  // Below a document only elements count: the declaration and comments
  // around the root are not children a reader can be handed.
  return node()->ToDocument() ? node()->FirstChildElement() : node()->FirstChild();
}

tinyxml2::XMLNode* ElementReader::nextOf(tinyxml2::XMLNode* child) const {
  return node()->ToDocument() ? child->NextSiblingElement() : child->NextSibling();
}

tinyxml2::XMLNode* ElementReader::atCursor() {
  // Unknown only while nothing is handed out: the first child.
  if (!cursorKnown_) {
    cursor_ = firstChild();
    cursorKnown_ = true;
  }
  return cursor_;
}

ElementReader* ElementReader::handOut(tinyxml2::XMLElement* element) {
  auto reader = std::make_shared<ElementReader>(element->Name(), element, this);
  handedOut_.push_back(reader);
  return reader.get();
}

ElementReader* ElementReader::getChild(const std::string& wanted) {
  tinyxml2::XMLNode* const cursor = atCursor();
  // Only the unbroken run of elements from the cursor is searched; a text or comment node ends it.
  for (tinyxml2::XMLNode* child = cursor; child; child = nextOf(child)) {
    tinyxml2::XMLElement* element = child->ToElement();
    if (!element) break;
    // Children a, b, c with the cursor on a: getChild("c") returns c and leaves the cursor on b.
    if (wanted == element->Name()) {
      // The cursor moves on by one child, whichever was found.
      cursor_ = nextOf(cursor);
      return handOut(element);
    }
  }
  // A miss rewinds, which also releases every reader handed out here, so pointers from earlier
  // getChild or nextChild calls go stale.
  rewind();
  return nullptr;
}

ElementReader* ElementReader::nextChild() {
  tinyxml2::XMLNode* child = atCursor();
  tinyxml2::XMLElement* element = child ? child->ToElement() : nullptr;
  // At the end or at a non-element node this returns null and leaves the cursor where it is.
  if (!element) return nullptr;
  cursor_ = nextOf(child);
  return handOut(element);
}

void ElementReader::rewind() {
  handedOut_.clear();
  cursorKnown_ = false;
}

bool ElementReader::readText(std::string* out) const {
  // Only a text node as the very first child counts; an empty element gives false.
  const tinyxml2::XMLNode* first = node() ? node()->FirstChild() : nullptr;
  const tinyxml2::XMLText* text = first ? first->ToText() : nullptr;
  if (!text) return false;
  if (out) *out = text->Value();
  return true;
}

int32_t parseInteger(const char* text) {
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  // Leading spaces and one sign are skipped, then digits up to the first non-digit: "  -12px"
  // gives -12 and "" gives 0.
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  int64_t value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
    value = value * 10 + (*text - '0');
    if (value > int64_t{1} << 32) break;  // far out of range already
  }
  // Clamped to int32: "3000000000" gives 2147483647 and "-3000000000" gives -2147483648.
  value = negative ? -value : value;
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

bool ElementReader::readInt(int32_t* out) const {
  std::string text;
  if (!readText(&text)) return false;
  if (out) *out = parseInteger(text.c_str());
  return true;
}

bool ElementReader::readReal(double* out) const {
  std::string text;
  if (!readText(&text)) return false;
  if (out) *out = std::strtod(text.c_str(), nullptr);
  return true;
}

bool ElementReader::readReal(float* out) const {
  double value = 0;
  if (!readReal(&value)) return false;
  if (out) *out = static_cast<float>(value);
  return true;
}

bool ElementReader::readColour(uint32_t* out) const {
  std::string text;
  if (!readText(&text)) return false;
  const char* digits = text.c_str();
  // One leading '#' is optional and the rest is hex: "#FF336699" gives 0xFF336699; the cast keeps
  // the low 32 bits of longer values.
  if (*digits == '#') ++digits;
  if (out) *out = static_cast<uint32_t>(std::strtoull(digits, nullptr, 16));
  return true;
}

bool ElementReader::readAttribute(const std::string& name, std::string* out) const {
  const tinyxml2::XMLElement* element = node() ? node()->ToElement() : nullptr;
  const char* value = element ? element->Attribute(name.c_str()) : nullptr;
  if (!value) return false;
  if (out) *out = value;
  return true;
}

bool ElementReader::readId(std::string* out) {
  // The attribute wins; otherwise the text of a child element named id, found through getChild,
  // which moves this reader's cursor or rewinds it on a miss.
  if (readAttribute("id", out)) return true;
  ElementReader* id = getChild("id");
  return id && id->readText(out);
}

// ---- writing ----------------------------------------------------------------

ElementWriter* ElementWriter::createChild(const std::string& name) {
  // The element goes after existing children; its writer is owned here until this writer is
  // destroyed.
  tinyxml2::XMLElement* element = node()->GetDocument()->NewElement(name.c_str());
  node()->InsertEndChild(element);
  auto writer = std::make_shared<ElementWriter>(name, element, this);
  handedOut_.push_back(writer);
  return writer.get();
}

void ElementWriter::writeText(const std::string& text) {
  // Each call appends a separate text node; readText sees only the first.
  node()->InsertEndChild(node()->GetDocument()->NewText(text.c_str()));
}

void ElementWriter::writeAttribute(const std::string& name, const std::string& value) {
  // On the document node, which is no element, nothing is set.
  if (tinyxml2::XMLElement* element = node()->ToElement())
    element->SetAttribute(name.c_str(), value.c_str());
}

void ElementWriter::writeInt(int32_t value) { writeText(std::to_string(value)); }

void ElementWriter::writeReal(double value) {
  char text[64];
  // Four decimals: 3.14159 becomes "3.1416".
  std::snprintf(text, sizeof text, "%4.4f", value);
  writeText(text);
}

void ElementWriter::writeColour(uint32_t colour) {
  char text[16];
  // Eight upper-case hex digits after '#': 0xFF00FF00 becomes "#FF00FF00", which readColour reads
  // back.
  std::snprintf(text, sizeof text, "#%08" PRIX32, colour);
  writeText(text);
}

}  // namespace Serializer
