// UTF-8, the encoding of every data file and feed, to and from wide strings
// (one wchar_t per code point). Bytes that are not valid UTF-8 (stray
// continuation bytes, overlong forms, surrogates, values past U+10FFFF)
// become U+FFFD, one per byte, so hostile text never stops a reader.
#pragma once

#include <string>

namespace platform {

std::wstring decodeUtf8(const std::string& text);
// Code points that cannot be encoded (surrogates, past U+10FFFF) become
// U+FFFD.
std::string encodeUtf8(const std::wstring& text);

}  // namespace platform
