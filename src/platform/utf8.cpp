/*
 * Converts between UTF-8 bytes and strings that hold one wchar_t per code point, replacing
 * anything that is not a valid Unicode scalar with U+FFFD. Decoding takes the sequence length from
 * the lead byte, checks the continuation bytes, and rejects overlong or unencodable results. On
 * any failure it emits one replacement and moves on a single byte, so the next byte is tried again
 * as a lead.
 */
#include "platform/utf8.h"

namespace platform {
namespace {

constexpr wchar_t replacement = 0xFFFD;

bool encodable(char32_t code) { return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF); }

}  // namespace

std::wstring decodeUtf8(const std::string& text) {
  std::wstring out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // Lead bytes 0x80-0xBF and 0xF8-0xFF give length 0, which marks the sequence invalid.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                       : (lead >> 3) == 0x1E ? 4 : 0;
    char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F
                    : lead & 0x07;
    bool valid = length > 0 && i + length <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      code = code << 6 | (next & 0x3F);
    }
    // These are the smallest code points each length may carry. Example: C0 80 decodes to 0, below
    // 0x80, and is rejected as overlong.
    const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (!valid || code < minimum[length] || !encodable(code)) {
      out += replacement;
      ++i;
      continue;
    }
    out += static_cast<wchar_t>(code);
    i += static_cast<size_t>(length);
  }
  return out;
}

std::string encodeUtf8(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    char32_t code = static_cast<char32_t>(c);
    // Replacing before choosing a length means the four-byte branch never sees more than 21 bits.
    if (!encodable(code)) code = replacement;
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return out;
}

}  // namespace platform
