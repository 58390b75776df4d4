/*
 * Makes tinyxml2 documents the root reader or writer of the element tree: readers parse a file or
 * text, throw with the parser's message and line on errors, and expand includes; writers build a
 * tree and print or save it. Each owns the tinyxml2 document that all its child readers or writers
 * point into.
 */
#include "serializer/document.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "serializer/exception.h"
#include "serializer/includes.h"

namespace Serializer {
namespace {

std::string directoryOfFile(const std::string& path) {
  size_t cut = path.find_last_of("\\/");
  // "data/ui/main.xml" gives "data/ui"; a bare name gives the empty string.
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

std::string errorText(const tinyxml2::XMLDocument& document) {
  char text[1024];
  std::snprintf(text, sizeof text, "\"%s\" on line: %i", describeError(document).c_str(),
                document.ErrorLineNum());
  return text;
}

}  // namespace

DocumentReader::DocumentReader(std::string fileName)
    : ElementReader(fileName, nullptr, nullptr),
      document_(std::make_unique<tinyxml2::XMLDocument>()),
      fileName_(std::move(fileName)) {
  // The base is built before document_ exists, so its node is set here once the document does.
  setNode(document_.get());
}

DocumentReader::~DocumentReader() {
  // Child readers point into the document: drop them first.
  rewind();
}

DocumentFileReader::DocumentFileReader(const std::string& fileName) : DocumentReader(fileName) {
  // error_ keeps its initial true, so a reader with no name reports an error.
  if (fileName.empty()) {
    platform::reportFatalError("XML", "Filename was NULL.");
    return;
  }
  document_->LoadFile(fileName.c_str());
  error_ = document_->Error();
  if (error_) throw Exception("File:" + fileName + "\n" + errorText(*document_));
  expandIncludes(*document_, directoryOfFile(fileName));
}

DocumentMemoryReader::DocumentMemoryReader(const char* text, size_t length)
    : DocumentReader(std::string()) {
  if (!text) {
    char message[512];
    std::snprintf(message, sizeof message, "Data string was NULL.\n\nFile:%s\n", __FILE__);
    platform::reportFatalError("XML", message);
    return;
  }
  // The default length means the text ends at its zero byte.
  if (length == static_cast<size_t>(-1)) length = std::strlen(text);
  document_->Parse(text, length);
  error_ = document_->Error();
  if (error_) throw Exception(errorText(*document_));
  expandIncludes(*document_, std::string());
}

DocumentWriter::DocumentWriter()
    : ElementWriter(std::string(), nullptr, nullptr),
      document_(std::make_unique<tinyxml2::XMLDocument>()) {
  setNode(document_.get());
}

// Child writers are released before document_, which as a member of this class is destroyed before
// the base's list of them.
DocumentWriter::~DocumentWriter() { handedOut_.clear(); }

std::string DocumentWriter::text() const {
  tinyxml2::XMLPrinter printer;
  document_->Print(&printer);
  return printer.CStr();
}

DocumentFileWriter::DocumentFileWriter(std::string fileName) : fileName_(std::move(fileName)) {
  document_->InsertFirstChild(document_->NewDeclaration("xml version=\"1.0\" encoding=\"utf-8\" "));
}

DocumentFileWriter::~DocumentFileWriter() {
  if (!saved_) save();
}

bool DocumentFileWriter::save() {
  // Set first, so the destructor does not try again even after a failed save.
  saved_ = true;
  // Written beside and renamed over: a write that fails half-way never
  // leaves a broken file in place of a good one.
  const std::string part = fileName_ + ".part";
  if (document_->SaveFile(part.c_str()) == tinyxml2::XML_SUCCESS &&
      std::rename(part.c_str(), fileName_.c_str()) == 0)
    return true;
  // errno is read before remove, which could overwrite it.
  const std::string reason = std::strerror(errno);
  std::remove(part.c_str());
  noticePrint("Could not write \"%s\": %s.\n", fileName_.c_str(), reason.c_str());
  return false;
}

}  // namespace Serializer
