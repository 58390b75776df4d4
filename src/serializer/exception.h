// The two exception types of the data layer.
#pragma once

#include <exception>
#include <string>

namespace ember {

// A failure with a source tag; its text is "source : message", or the
// message alone when there is no source.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message);
  Exception(const std::string& message, std::string source);
  const char* what() const noexcept override { return text_.c_str(); }
  const std::string& source() const { return source_; }

 private:
  std::string source_;
  std::string text_;
};

}  // namespace ember

namespace Serializer {

// A data file that cannot be read or parsed.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

}  // namespace Serializer
