/*
 * Makes subtitle text uniform in two passes: the first keeps only valid UTF-8 and normalises
 * breaks and control characters, the second trims each line and drops blank ones. truncateUtf8
 * shortens valid text without splitting a character.
 */
#include "record/cue_text.h"

#include <cstdint>

namespace ember::record {
namespace {

constexpr char replacementCharacter[] = "\xEF\xBF\xBD";

// The length of the valid UTF-8 sequence at `text[at]`, 0 when invalid
// (stray continuation bytes, overlong forms, surrogates, beyond U+10FFFF).
size_t validSequenceLength(const std::string& text, size_t at) {
  auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  uint8_t lead = byte(at);
  if (lead < 0x80) return 1;
  size_t length;
  uint32_t codePoint;
  // 0xC0 and 0xC1 fall to the else branch because they could only start an overlong two-byte form.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
  }
  // Minimum code point per length rejects overlong forms: E0 80 80 decodes to 0, below the 0x800 a
  // three-byte form needs, so the result is 0.
  static constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (codePoint < smallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    return 0;
  return length;
}

bool isSpace(char c) { return c == ' ' || c == '\n'; }

}  // namespace

std::string cleanCueText(const std::string& text) {
  // First pass: valid characters only, breaks as '\n'.
  std::string characters;
  for (size_t at = 0; at < text.size();) {
    char c = text[at];
    if (c == '\r') {
      characters += '\n';
      // "\r\n" counts as one break, and a lone "\r" as one too.
      at += at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
    } else if (c == '\n') {
      characters += '\n';
      ++at;
    } else if (c == '\t') {
      characters += ' ';
      ++at;
    } else if (static_cast<uint8_t>(c) < 0x20 || c == 0x7F) {
      ++at;
    } else if (size_t length = validSequenceLength(text, at)) {
      characters.append(text, at, length);
      at += length;
    } else {
      // Each bad byte is replaced on its own: a three-byte sequence cut after two bytes yields two
      // replacement characters.
      characters += replacementCharacter;
      ++at;
    }
  }
  // Second pass: lines without trailing spaces, blank ones dropped.
  std::string cleaned;
  size_t lineStart = 0;
  // The <= makes the text after the last '\n', even when empty, a line; lineEnd + 1 then passes
  // the end and stops the loop.
  while (lineStart <= characters.size()) {
    size_t lineEnd = characters.find('\n', lineStart);
    if (lineEnd == std::string::npos) lineEnd = characters.size();
    size_t first = lineStart, last = lineEnd;
    while (first < last && isSpace(characters[first])) ++first;
    while (last > first && isSpace(characters[last - 1])) --last;
    if (last > first) {
      if (!cleaned.empty()) cleaned += '\n';
      cleaned.append(characters, first, last - first);
    }
    lineStart = lineEnd + 1;
  }
  return cleaned;
}

std::string truncateUtf8(const std::string& text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  size_t end = maxBytes;
  while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace ember::record
