// Readers and writers of XML elements. Values are the text of small child
// elements, read in document order with a cursor and written in call order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
class XMLNode;
}

namespace Serializer {

class Element {
 public:
  Element(std::string name, tinyxml2::XMLNode* node, Element* owner);
  virtual ~Element();
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  const std::string& name() const { return name_; }
  Element* owner() const { return owner_; }
  tinyxml2::XMLNode* node() const { return node_; }

 protected:
  void setNode(tinyxml2::XMLNode* node) { node_ = node; }
  // Children handed out so far; their number is the read cursor.
  std::vector<std::shared_ptr<Element>> handedOut_;

 private:
  std::string name_;
  tinyxml2::XMLNode* node_;
  Element* owner_;
};

class ElementReader : public Element {
 public:
  using Element::Element;

  // The next child element of exactly this name, searched from the cursor.
  // Elements of other names are stepped over without being handed out, so
  // the cursor stays behind them; a child that is not an element (text, a
  // comment) ends the search. A failed search rewinds.
  ElementReader* getChild(const std::string& name);
  // The child at the cursor when it is an element, whatever its name.
  ElementReader* nextChild();
  // Forgets every child handed out; the cursor returns to the first child.
  // Child readers handed out before are destroyed.
  void rewind();

  // Each read reports whether the value is there; the output may be null.
  bool readText(std::string* out = nullptr) const;
  bool readInt(int32_t* out = nullptr) const;
  bool readReal(double* out = nullptr) const;
  bool readReal(float* out) const;
  bool readColour(uint32_t* out = nullptr) const;
  // The attribute "id", or else the text of the child element "id".
  bool readId(std::string* out = nullptr);
  bool readAttribute(const std::string& name, std::string* out = nullptr) const;

 private:
  tinyxml2::XMLNode* firstChild() const;
  tinyxml2::XMLNode* nextOf(tinyxml2::XMLNode* child) const;
  // The child at the cursor. It is kept, not counted out from the first
  // child on every read, so that walking n children costs n steps.
  tinyxml2::XMLNode* atCursor();
  ElementReader* handOut(tinyxml2::XMLElement* element);

  tinyxml2::XMLNode* cursor_ = nullptr;
  bool cursorKnown_ = false;
};

class ElementWriter : public Element {
 public:
  using Element::Element;

  ElementWriter* createChild(const std::string& name);
  void writeText(const std::string& text);
  void writeAttribute(const std::string& name, const std::string& value);
  void writeInt(int32_t value);
  void writeReal(double value);       // "%4.4f"
  void writeColour(uint32_t colour);  // "#" and eight upper-case hex digits
};

// Integer text as the readers read it: leading blanks, an optional sign,
// decimal digits up to the first other character; no digits give 0.
int32_t parseInteger(const char* text);

}  // namespace Serializer
