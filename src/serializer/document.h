// Whole XML documents: readers from a file or from memory (with their
// "xi:include" elements expanded) and writers to memory or to a file.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "serializer/element.h"

namespace tinyxml2 {
class XMLDocument;
}

namespace Serializer {

// A document being read. Its root element is its first nextChild().
class DocumentReader : public ElementReader {
 public:
  ~DocumentReader() override;
  // True when the parser reported an error (or nothing was loaded).
  bool error() const { return error_; }
  const std::string& fileName() const { return fileName_; }

 protected:
  explicit DocumentReader(std::string fileName);
  std::unique_ptr<tinyxml2::XMLDocument> document_;
  bool error_ = true;
  std::string fileName_;
};

class DocumentFileReader : public DocumentReader {
 public:
  // Loads and parses the file, then expands includes relative to the file's
  // directory. Throws Serializer::Exception when the file cannot be loaded
  // or parsed. An empty name is reported in a box and loads nothing.
  explicit DocumentFileReader(const std::string& fileName);
};

class DocumentMemoryReader : public DocumentReader {
 public:
  // Parses the text (of `length` bytes, or up to its zero byte), then
  // expands includes relative to the working directory. Throws
  // Serializer::Exception when it does not parse. A null text is reported in
  // a box and loads nothing.
  explicit DocumentMemoryReader(const char* text, size_t length = static_cast<size_t>(-1));
  explicit DocumentMemoryReader(const std::string& text)
      : DocumentMemoryReader(text.data(), text.size()) {}
};

// A document being written. Its root is made with createChild.
class DocumentWriter : public ElementWriter {
 public:
  DocumentWriter();
  ~DocumentWriter() override;
  // The whole document as text.
  std::string text() const;

 protected:
  std::unique_ptr<tinyxml2::XMLDocument> document_;
};

// Starts with the declaration <?xml version="1.0" encoding="utf-8" ?> and is
// saved to its file when destroyed, unless save() already did.
class DocumentFileWriter : public DocumentWriter {
 public:
  explicit DocumentFileWriter(std::string fileName);
  ~DocumentFileWriter() override;
  // Saves now, through a temporary file beside it that is renamed over the
  // old one; false (and the old file untouched) when it cannot be written.
  bool save();

 private:
  std::string fileName_;
  bool saved_ = false;
};

}  // namespace Serializer
