#include "news/plain_text.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/utf8.h"

namespace {

// The references feeds use; the rest of HTML's list is rare in news text.
const std::map<std::string, wchar_t>& namedReferences() {
  static const std::map<std::string, wchar_t> names = {
      {"amp", L'&'},      {"lt", L'<'},       {"gt", L'>'},       {"quot", L'"'},
      {"apos", L'\''},    {"nbsp", L' '},     {"ndash", 0x2013},  {"mdash", 0x2014},
      {"lsquo", 0x2018},  {"rsquo", 0x2019},  {"ldquo", 0x201C},  {"rdquo", 0x201D},
      {"hellip", 0x2026}, {"bull", 0x2022},   {"middot", 0xB7},   {"copy", 0xA9},
      {"reg", 0xAE},      {"trade", 0x2122},  {"euro", 0x20AC},   {"pound", 0xA3},
      {"deg", 0xB0},      {"eacute", 0xE9},   {"egrave", 0xE8},   {"aacute", 0xE1},
      {"agrave", 0xE0},   {"iacute", 0xED},   {"oacute", 0xF3},   {"uacute", 0xFA},
      {"ntilde", 0xF1},   {"ccedil", 0xE7},   {"auml", 0xE4},     {"ouml", 0xF6},
      {"uuml", 0xFC},     {"szlig", 0xDF},    {"Eacute", 0xC9},   {"Auml", 0xC4},
      {"Ouml", 0xD6},     {"Uuml", 0xDC},
  };
  return names;
}

bool startsWithAt(const std::string& text, size_t at, const char* prefix) {
  return text.compare(at, std::strlen(prefix), prefix) == 0;
}

bool startsWithNoCase(const std::string& text, size_t at, const char* prefix) {
  const size_t length = std::strlen(prefix);
  if (at + length > text.size()) return false;
  for (size_t i = 0; i < length; ++i)
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != prefix[i]) return false;
  return true;
}

// The character of the reference that starts at `at` (an "&"), and its
// length; 0 when it is not one.
wchar_t decodeReference(const std::string& text, size_t at, size_t& length) {
  const size_t semicolon = text.find(';', at);
  if (semicolon == std::string::npos || semicolon - at > 12) return 0;
  const std::string name = text.substr(at + 1, semicolon - at - 1);
  length = semicolon - at + 1;
  if (name.size() > 1 && name[0] == '#') {
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string digits = name.substr(hex ? 2 : 1);
    if (digits.empty() ||
        digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos)
      return 0;
    const unsigned long code = std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10);
    // Nothing the text can carry: control characters and non-characters.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0xFFFD;
    return static_cast<wchar_t>(code);
  }
  const auto found = namedReferences().find(name);
  return found == namedReferences().end() ? 0 : found->second;
}

// Where the element whose content is skipped whole ends.
size_t skipElement(const std::string& html, size_t at, const char* closing) {
  for (size_t end = at; end < html.size(); ++end)
    if (startsWithNoCase(html, end, closing)) return end + std::strlen(closing);
  return html.size();
}

// Control characters count as blanks: they have no place in spoken text, nor
// in the XML the show writes it into.
bool isSpace(wchar_t c) { return c <= 0x20 || c == 0x7F || c == 0xA0; }

}  // namespace

std::string plainText(const std::string& html) {
  std::string text;
  text.reserve(html.size());
  // Where the next '>' is, kept while it lies ahead: a text of many '<'
  // and no '>' is searched through once, not once for every '<'.
  size_t nextClose = html.find('>');
  size_t i = 0;
  while (i < html.size()) {
    const char c = html[i];
    if (c == '<') {
      if (startsWithAt(html, i, "<![CDATA[")) {
        const size_t end = html.find("]]>", i + 9);
        const size_t stop = end == std::string::npos ? html.size() : end;
        text.append(html, i + 9, stop - i - 9);
        i = end == std::string::npos ? html.size() : end + 3;
        continue;
      }
      if (startsWithAt(html, i, "<!--")) {
        const size_t end = html.find("-->", i + 4);
        i = end == std::string::npos ? html.size() : end + 3;
        continue;
      }
      if (startsWithNoCase(html, i, "<script") || startsWithNoCase(html, i, "<style")) {
        i = skipElement(html, i, startsWithNoCase(html, i, "<script") ? "</script>" : "</style>");
        text += ' ';
        continue;
      }
      // A tag: something that starts like one. A lone "<" (a < b) is text.
      const bool tag = i + 1 < html.size() &&
                       (std::isalpha(static_cast<unsigned char>(html[i + 1])) ||
                        html[i + 1] == '/' || html[i + 1] == '!' || html[i + 1] == '?');
      if (tag && nextClose != std::string::npos && nextClose < i) nextClose = html.find('>', i);
      const size_t end = tag ? nextClose : std::string::npos;
      if (end != std::string::npos) {
        text += ' ';  // <p>, <br> and the like part words
        i = end + 1;
        continue;
      }
    }
    text += c;
    ++i;
  }

  // References and white space, on the decoded characters.
  const std::wstring wide = platform::decodeUtf8(text);
  std::wstring plain;
  plain.reserve(wide.size());
  bool blank = true;  // no blank at the start
  for (size_t k = 0; k < wide.size(); ++k) {
    wchar_t ch = wide[k];
    if (ch == L'&') {
      // References are ASCII: decode from the narrow copy of this stretch.
      std::string rest;
      for (size_t j = k; j < wide.size() && j < k + 14 && wide[j] < 0x80; ++j)
        rest += static_cast<char>(wide[j]);
      size_t length = 0;
      if (const wchar_t decoded = decodeReference(rest, 0, length)) {
        ch = decoded;
        k += length - 1;
      }
    }
    if (isSpace(ch)) {
      if (!blank) plain += L' ';
      blank = true;
      continue;
    }
    plain += ch;
    blank = false;
  }
  if (!plain.empty() && plain.back() == L' ') plain.pop_back();
  return platform::encodeUtf8(plain);
}
