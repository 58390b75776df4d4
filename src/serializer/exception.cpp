/*
 * Constructs ember exceptions, building each one's text once so what() only returns it.
 */
#include "serializer/exception.h"

namespace ember {

Exception::Exception(std::string message) : text_(std::move(message)) {}

// source_ is declared before text_, so it is already set when text_ is built from it.
Exception::Exception(const std::string& message, std::string source)
    : source_(std::move(source)), text_(source_ + " : " + message) {}

}  // namespace ember
