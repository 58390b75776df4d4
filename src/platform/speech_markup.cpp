#include "platform/speech_markup.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/utf8.h"

namespace platform {
namespace {

// ---- characters -------------------------------------------------------------


bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isNameCharacter(char c) {
  return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':' || c == '.';
}
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string lowercase(std::string_view s) {
  std::string result(s);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

bool isValidCodePoint(uint32_t c) { return c > 0 && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF); }

// ---- markup -----------------------------------------------------------------

struct Tag {
  std::string name;  // lower case
  bool closing = false;
  bool empty = false;  // <name/>
  std::vector<std::pair<std::string, std::string>> attributes;
  size_t length = 0;  // bytes of the source it spans
};

size_t nameLength(std::string_view s, size_t at) {
  if (at >= s.size() || !isAsciiLetter(s[at])) return 0;
  size_t end = at + 1;
  while (end < s.size() && isNameCharacter(s[end])) ++end;
  return end - at;
}

// A well-formed start, end or empty-element tag at the start of `s`, or
// nothing: then the '<' is ordinary text.
std::optional<Tag> parseTag(std::string_view s) {
  Tag tag;
  size_t at = 1;
  if (at < s.size() && s[at] == '/') {
    tag.closing = true;
    ++at;
  }
  size_t length = nameLength(s, at);
  if (length == 0) return std::nullopt;
  tag.name = lowercase(s.substr(at, length));
  at += length;
  for (;;) {
    const size_t spaceStart = at;
    while (at < s.size() && isSpace(s[at])) ++at;
    if (at >= s.size()) return std::nullopt;
    if (s[at] == '>') {
      tag.length = at + 1;
      return tag;
    }
    if (!tag.closing && s.substr(at, 2) == "/>") {
      tag.empty = true;
      tag.length = at + 2;
      return tag;
    }
    if (tag.closing || at == spaceStart) return std::nullopt;
    length = nameLength(s, at);
    if (length == 0) return std::nullopt;
    std::string attribute = lowercase(s.substr(at, length));
    at += length;
    while (at < s.size() && isSpace(s[at])) ++at;
    if (at >= s.size() || s[at] != '=') return std::nullopt;
    ++at;
    while (at < s.size() && isSpace(s[at])) ++at;
    if (at >= s.size() || (s[at] != '"' && s[at] != '\'')) return std::nullopt;
    const size_t valueEnd = s.find(s[at], at + 1);
    if (valueEnd == std::string_view::npos) return std::nullopt;
    std::string_view value = s.substr(at + 1, valueEnd - at - 1);
    if (value.find('<') != std::string_view::npos) return std::nullopt;
    tag.attributes.emplace_back(std::move(attribute), std::string(value));
    at = valueEnd + 1;
  }
}

// Where a pattern next occurs at or after a position of the text. The
// translation only moves forward, so a search's answer is kept until the
// position passes it: a text full of unclosed "<!--" is read through once,
// not once for every mark.
class ForwardSearch {
 public:
  ForwardSearch(std::string_view text, std::string_view pattern) : text_(text), pattern_(pattern) {}

  size_t from(size_t position) {
    if (position < searchedFrom_ || (found_ != std::string_view::npos && found_ < position)) {
      found_ = text_.find(pattern_, position);
      searchedFrom_ = position;
    }
    return found_;
  }
  size_t length() const { return pattern_.size(); }

 private:
  std::string_view text_;
  std::string_view pattern_;
  size_t searchedFrom_ = std::string_view::npos;
  size_t found_ = std::string_view::npos;
};

// The ends of what is ignored: comments, processing instructions and
// declarations.
struct IgnoredMarkupEnds {
  explicit IgnoredMarkupEnds(std::string_view text)
      : comment(text, "-->"), instruction(text, "?>"), declaration(text, ">") {}
  ForwardSearch comment;
  ForwardSearch instruction;
  ForwardSearch declaration;
};

// Length of a comment, processing instruction or declaration at `at` of
// `text`, or 0 when there is none (or it is never closed).
size_t ignoredMarkupLength(std::string_view text, size_t at, IgnoredMarkupEnds& ends) {
  const std::string_view s = text.substr(at);
  ForwardSearch* terminator = nullptr;
  if (s.starts_with("<!--")) {
    terminator = &ends.comment;
  } else if (s.starts_with("<?")) {
    terminator = &ends.instruction;
  } else if (s.starts_with("<!") && s.size() > 2 && isAsciiLetter(s[2])) {
    terminator = &ends.declaration;
  } else {
    return 0;
  }
  const size_t end = terminator->from(at + 2);
  return end == std::string_view::npos ? 0 : end - at + terminator->length();
}

struct Entity {
  uint32_t codePoint;
  size_t length;
};

// A character reference at the start of `s` ("&amp;", "&#233;", "&#xE9;").
std::optional<Entity> parseEntity(std::string_view s) {
  // No reference is longer: a text of lone '&' is not searched to its end.
  const size_t end = s.substr(0, 13).find(';');
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view name = s.substr(1, end - 1);
  static const std::pair<std::string_view, uint32_t> named[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  for (const auto& [entity, codePoint] : named) {
    if (name == entity) return Entity{codePoint, end + 1};
  }
  if (name.size() < 2 || name[0] != '#') return std::nullopt;
  const bool hex = name[1] == 'x' || name[1] == 'X';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  uint32_t codePoint = 0;
  const auto [last, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), codePoint, hex ? 16 : 10);
  if (digits.empty() || error != std::errc() || last != digits.data() + digits.size() ||
      !isValidCodePoint(codePoint)) {
    return std::nullopt;
  }
  return Entity{codePoint, end + 1};
}

// The number an attribute holds; 0 when it is missing or not a finite number.
double numberAttribute(const Tag& tag, std::string_view name) {
  for (const auto& [attribute, value] : tag.attributes) {
    if (attribute != name) continue;
    std::string_view text = value;
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    if (text.starts_with('+')) text.remove_prefix(1);
    double number = 0;
    const auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && last != text.data() && std::isfinite(number) ? number : 0;
  }
  return 0;
}

// ---- translation --------------------------------------------------------------

enum class Element { Rate, Pitch, Emphasis };

struct OpenElement {
  Element element;
  std::string open;   // the SSML start tag
  std::string close;  // the SSML end tag
  bool untilEnclosingEnd;  // from an empty-element form
};

// Rate: the speed times 3^(n/10), n limited to the -10..10 of the markup.
std::string rateStartTag(double n) {
  const double factor = std::pow(3.0, std::clamp(n, -10.0, 10.0) / 10.0);
  return "<prosody rate=\"" + std::to_string(std::lround(factor * 100)) + "%\">";
}

// Pitch: the fundamental times 2^(n/24). espeak-ng's pitch percentage is
// not a frequency factor: measured on its voices, every 140 points move the
// fundamental about one octave, and it holds between 0% and 200% (about
// -0.6 and +0.7 octave).
std::string pitchStartTag(double n) {
  const double percent = std::clamp(100.0 + 140.0 * n / 24.0, 0.0, 200.0);
  return "<prosody pitch=\"" + std::to_string(std::lround(percent)) + "%\">";
}

std::optional<OpenElement> elementFor(const Tag& tag) {
  if (tag.name == "rate") {
    return OpenElement{Element::Rate, rateStartTag(numberAttribute(tag, "speed")), "</prosody>", tag.empty};
  }
  if (tag.name == "pitch") {
    return OpenElement{Element::Pitch, pitchStartTag(numberAttribute(tag, "middle")), "</prosody>", tag.empty};
  }
  if (tag.name == "emph") return OpenElement{Element::Emphasis, "<emphasis>", "</emphasis>", tag.empty};
  return std::nullopt;
}

// Deeper nesting is ignored: it means nothing to the voice, and reopening
// overlapped elements costs in proportion to the depth.
constexpr size_t maxOpenElements = 32;

class Translator {
 public:
  std::string translate(std::string_view in) {
    out_ = "<speak>";
    IgnoredMarkupEnds ignoredEnds(in);
    size_t at = 0;
    while (at < in.size()) {
      const std::string_view rest = in.substr(at);
      if (rest[0] == '<') {
        if (const size_t length = ignoredMarkupLength(in, at, ignoredEnds)) {
          at += length;
          continue;
        }
        if (const std::optional<Tag> tag = parseTag(rest)) {
          apply(*tag);
          at += tag->length;
          continue;
        }
      } else if (rest[0] == '&') {
        if (const std::optional<Entity> entity = parseEntity(rest)) {
          appendCharacter(entity->codePoint);
          at += entity->length;
          continue;
        }
      }
      at += appendText(rest);
    }
    while (!open_.empty()) closeTop();
    out_ += "</speak>";
    return std::move(out_);
  }

 private:
  void apply(const Tag& tag) {
    const std::optional<OpenElement> element = elementFor(tag);
    if (!element) return;  // unknown markup is dropped
    if (tag.closing) {
      close(element->element);
    } else if (open_.size() < maxOpenElements) {
      out_ += element->open;
      open_.push_back(*element);
    }
  }

  // Closes the innermost open `element` with what it encloses. Elements that
  // began inside it but were not closed there (overlapping markup) are
  // closed with it and opened again after it.
  void close(Element element) {
    const auto match = std::find_if(open_.rbegin(), open_.rend(), [&](const OpenElement& e) {
      return e.element == element && !e.untilEnclosingEnd;
    });
    if (match == open_.rend()) return;  // a stray end tag
    const auto matchPosition = std::prev(match.base());
    const auto firstOverlapping = std::find_if(std::next(matchPosition), open_.end(),
                                               [](const OpenElement& e) { return !e.untilEnclosingEnd; });
    const std::vector<OpenElement> reopen(firstOverlapping, open_.end());
    const size_t remaining = static_cast<size_t>(matchPosition - open_.begin());
    while (open_.size() > remaining) closeTop();
    for (const OpenElement& e : reopen) {
      out_ += e.open;
      open_.push_back(e);
    }
  }

  void closeTop() {
    out_ += open_.back().close;
    open_.pop_back();
  }

  // Appends the character at the start of `s`; returns the bytes it took.
  size_t appendText(std::string_view s) {
    // The text is valid UTF-8 by now (see sapiToSsml): a lead byte tells the
    // length of its character.
    const auto lead = static_cast<unsigned char>(s[0]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length == 1) {
      appendCharacter(static_cast<unsigned char>(s[0]));
    } else {
      out_.append(s.substr(0, length));
    }
    return length;
  }

  void appendCharacter(uint32_t c) {
    switch (c) {
      // espeak-ng only pauses at a bare '<' or '>': have it name them.
      case '<': out_ += "<say-as interpret-as=\"characters\">&lt;</say-as>"; return;
      case '>': out_ += "<say-as interpret-as=\"characters\">&gt;</say-as>"; return;
      case '&': out_ += "&amp;"; return;
      default: break;
    }
    if (c < 0x20 || c == 0x7F) {
      out_ += ' ';  // control characters are not allowed in XML
    } else {
      out_ += encodeUtf8(std::wstring(1, static_cast<wchar_t>(c)));
    }
  }

  std::string out_;
  std::vector<OpenElement> open_;
};

}  // namespace

std::string sapiToSsml(const std::string& sapiUtf8) {
  // Invalid bytes become U+FFFD first, so the translator reads valid UTF-8.
  return Translator().translate(encodeUtf8(decodeUtf8(sapiUtf8)));
}

}  // namespace platform
