/*
 * Tells picture addresses and MIME types apart by comparing them, lower-cased one character at a
 * time, against fixed lists of JPEG, GIF and PNG names.
 */
#include "net/picture_kind.h"

#include <cctype>

namespace ember::rss {
namespace {

bool equalNoCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != lower[i]) return false;
  return true;
}

// The text must be strictly longer, so a path that is only ".png" has no name and is not taken.
bool endsWithNoCase(std::string_view text, std::string_view lower) {
  return text.size() > lower.size() && equalNoCase(text.substr(text.size() - lower.size()), lower);
}

}  // namespace

bool namesPicture(std::string_view address) {
  // Cuts at the first '?' or '#', so "a.png?size=2" is checked as "a.png".
  const std::string_view path = address.substr(0, address.find_first_of("?#"));
  for (const char* extension : {".jpg", ".jpeg", ".gif", ".png"})
    if (endsWithNoCase(path, extension)) return true;
  return false;
}

bool isPictureType(std::string_view type) {
  // "Image/PNG ; charset=x" becomes "Image/PNG" before comparing; leading blanks stay.
  type = type.substr(0, type.find(';'));
  while (!type.empty() && type.back() == ' ') type.remove_suffix(1);
  // image/jpg and image/pjpeg are not registered, but feeds send them.
  for (const char* known : {"image/jpeg", "image/jpg", "image/pjpeg", "image/gif", "image/png"})
    if (equalNoCase(type, known)) return true;
  return false;
}

}  // namespace ember::rss
