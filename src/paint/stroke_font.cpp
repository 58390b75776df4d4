#include "paint/stroke_font.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "net/file_reader.h"
#include "paint/glyph_grid.h"
#include "timeline/lcg_random.h"
#include "platform/platform.h"
#include "platform/utf8.h"

float StrokeFont::letterSpacing = 0.014f;

namespace {

constexpr float kCellSize = 0.01f;

// Lines ended by CR LF (a bare CR or LF ends one too).
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}
  // position_ moves past the terminator, and also past an LF that follows a CR, so CR LF ends one
  // line, not two. A text ending in a terminator yields no empty last line.
  bool next(std::string_view& line) {
    if (position_ >= text_.size()) return false;
    const size_t end = std::min(text_.find_first_of("\r\n", position_), text_.size());
    line = text_.substr(position_, end - position_);
    position_ = end + 1;
    if (end < text_.size() && text_[end] == '\r' && position_ < text_.size() &&
        text_[position_] == '\n')
      ++position_;
    return true;
  }

 private:
  std::string_view text_;
  size_t position_ = 0;
};

// A block's key line: its character and how many rows its grid starts
// above the top line.
struct BlockKey {
  char32_t code = 0;
  int rise = 0;
};

BlockKey readKey(std::string_view line) {
  if (line.empty()) return {};
  const auto lead = static_cast<unsigned char>(line[0]);
  // The lead byte gives the UTF-8 length: 0xC3 gives 2 and 0xE2 gives 3. When those bytes decode
  // to one character other than U+FFFD, it becomes the code. Otherwise only the lead byte is used,
  // as its own value.
  const size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  const std::wstring decoded = platform::decodeUtf8(std::string(line.substr(0, length)));
  BlockKey key{lead, 0};
  size_t used = 1;
  if (length > 1 && decoded.size() == 1 && decoded[0] != 0xFFFD) {
    key.code = static_cast<char32_t>(decoded[0]);
    used = length;
  }
  const std::string_view rest = line.substr(used);
  if (rest.size() > 1 && rest[0] == ' ') {
    // A number that does not parse leaves rise at 0. A parsed one is clamped to
    // 0..GlyphGrid::kSize.
    std::from_chars(rest.data() + 1, rest.data() + rest.size(), key.rise);
    key.rise = std::clamp(key.rise, 0, GlyphGrid::kSize);
  }
  return key;
}

// What to draw for a character the font has no glyph for: the nearest
// ASCII punctuation, or a question mark.
std::string_view foldToAscii(wchar_t c) {
  switch (c) {
    case 0xA0: return " ";
    case 0xAB: case 0xBB: case 0x201C: case 0x201D: case 0x201E: return "\"";
    case 0x2018: case 0x2019: case 0x201A: return "'";
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2212: return "-";
    case 0x2026: return "...";
    default: return "?";
  }
}

const StrokeCharacter noGlyph;

}  // namespace

void StrokeFont::loadFont(const std::string& path) {
  glyphs_.clear();
  ContentBuffer content;
  // The font is the show's own data, not a best-effort file: without it no
  // headline can be written.
  if (!loadFile(path, false, content)) {
    platform::reportFatalError("StrokeFont", "Could not read the stroke font " + path + ".");
    return;
  }
  LineReader lines(content.view());
  std::string_view line;
  GlyphGrid grid;
  // The loop ends at a key line reading "EOF" or at the end of the text. A repeated key adds its
  // strokes to the same glyph, since glyphs_ is cleared only at the start.
  while (lines.next(line) && line != "EOF") {
    const BlockKey key = readKey(line);
    StrokeCharacter& glyph = glyphs_[key.code];
    glyph.code = key.code;
    grid.clear();
    for (int row = 0; row < GlyphGrid::kSize && lines.next(line); ++row) {
      // A line starting with ';' ends the block and is consumed here, so the next outer read is a
      // key line.
      if (line == "EOF" || (!line.empty() && line[0] == ';')) break;
      grid.setRow(row, line);
    }
    extractGlyph(grid, key.rise, glyph);
  }
}

void StrokeFont::extractGlyph(GlyphGrid& grid, int rise, StrokeCharacter& glyph) {
  const std::vector<std::vector<GridCell>> traced = grid.extractStrokes();
  // Nothing traced is fatal only while the glyph has no strokes from an earlier block with the
  // same key.
  if (traced.empty()) {
    if (glyph.strokes.empty()) {
      platform::showMessageBox(".\\StrokeFontWriter",
                               "Character data contains no stroke information.");
      platform::postQuit();
    }
    return;
  }
  for (const std::vector<GridCell>& cells : traced) {
    auto stroke = std::make_shared<Stroke>(64);
    for (const GridCell& cell : cells) {
      StrokePoint point;
      // Example: rise 2, row 0 and column 3 give x = 0.03 and y = 0.02, and rows below the top
      // line give negative y. Width is taken here, before the distortion.
      point.x = cell.column * kCellSize;
      point.y = static_cast<float>(rise - cell.row) * kCellSize;
      point.colour = 0xFFFFFFFF;
      point.size = 0.01f;
      glyph.width = std::max(glyph.width, point.x);
      // The hand-made touch: a little jitter, then a lean to the left
      // further down and a rise to the right.
      point.x += 0.1f * (nextRandom(distortionSeed_) * 0.02f - 0.01f);
      point.y += 0.2f * (nextRandom(distortionSeed_) * 0.02f - 0.01f);
      const float x = point.x;
      const float y = point.y;
      // The bend uses the jittered x and y together. At y = -0.06, x moves 0.012 to the left; at x
      // = 0.06, y rises 0.006.
      point.x = x - 0.2f * y * y / 0.06f;
      point.y = y + 0.1f * x * x / 0.06f;
      // The ring holds 64 points, so a traced stroke longer than that keeps only its last 64.
      stroke->appendPoint(point);
    }
    glyph.strokes.push_back(std::move(stroke));
  }
}

const StrokeCharacter& StrokeFont::glyph(char32_t code) const {
  const auto found = glyphs_.find(code);
  return found == glyphs_.end() ? noGlyph : found->second;
}

float StrokeFont::writeCharacter(char32_t code, StrokeContainer& container, const glm::vec3& pen,
                                 float scale) {
  const StrokeCharacter& character = glyph(code);
  for (const auto& source : character.strokes) {
    std::shared_ptr<Stroke> stroke = container.newStroke();
    stroke->texture = texture;
    for (size_t i = 0; i < source->pointCount(); ++i) {
      StrokePoint point = source->pointAt(i);
      point.x = point.x * scale + pen.x;
      point.y = point.y * scale + pen.y;
      point.z = point.z * scale + pen.z;
      point.colour = colour;
      stroke->appendPoint(point);
    }
  }
  return character.width;
}

bool StrokeFont::canDraw(wchar_t c) const {
  const StrokeCharacter& character = glyph(static_cast<char32_t>(c));
  return !character.strokes.empty() || character.width > 0;
}

bool StrokeFont::canWrite(const std::string& text) const {
  for (const wchar_t c : platform::decodeUtf8(text))
    if (!canDraw(c) && foldToAscii(c) == "?") return false;
  return true;
}

std::u32string StrokeFont::drawnCharacters(const std::string& text) const {
  std::u32string drawn;
  for (const wchar_t c : platform::decodeUtf8(text)) {
    if (c == 0) break;
    if (canDraw(c)) {
      drawn += static_cast<char32_t>(c);
      continue;
    }
    for (const char stand : foldToAscii(c)) drawn += static_cast<char32_t>(stand);
  }
  return drawn;
}

void StrokeFont::writeText(glm::vec3 pen, const std::string& text, StrokeContainer& container,
                           float scale) {
  for (const char32_t code : drawnCharacters(text)) {
    const float width = writeCharacter(code, container, pen, scale);
    // The unscaled width and spacing are scaled here, so the pen moves scale times what advance
    // reports for the same text.
    pen.x += scale * (letterSpacing + width);
  }
}

float StrokeFont::advance(const std::string& text) const {
  float total = 0;
  for (const char32_t code : drawnCharacters(text)) total += letterSpacing + glyph(code).width;
  return total;
}
