#include "paint/stroke_font.h"

#include <algorithm>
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

// Latin letters with marks, as the plain letters they are made from: the
// font draws printable ASCII only. U+00C0 to U+017F, one letter each; the
// few that are two letters are in twoLetters.
constexpr std::string_view latinLetters =
    "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty"
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRr"
    "SsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";

const char* twoLetters(wchar_t c) {
  switch (c) {
    case 0xC6: return "AE";
    case 0xDE: return "TH";
    case 0xDF: return "ss";
    case 0xE6: return "ae";
    case 0xFE: return "th";
    case 0x132: return "IJ";
    case 0x133: return "ij";
    case 0x152: return "OE";
    case 0x153: return "oe";
    case 0x2026: return "...";
    default: return nullptr;
  }
}

// What to draw for a character the font has no glyph for: its plain
// letters, the nearest ASCII punctuation, or a question mark.
std::string_view foldToAscii(wchar_t c) {
  if (const char* letters = twoLetters(c)) return letters;
  if (c >= 0xC0 && c < 0xC0 + static_cast<wchar_t>(latinLetters.size()))
    return latinLetters.substr(static_cast<size_t>(c - 0xC0), 1);
  switch (c) {
    case 0xA0: return " ";
    case 0xAB: case 0xBB: case 0x201C: case 0x201D: case 0x201E: return "\"";
    case 0x2018: case 0x2019: case 0x201A: return "'";
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2212: return "-";
    default: return "?";
  }
}

}  // namespace

StrokeFont::StrokeFont() { resetGlyphs(); }

void StrokeFont::resetGlyphs() {
  for (int i = 0; i < 256; ++i) {
    glyphs_[i] = std::make_shared<StrokeCharacter>();
    glyphs_[i]->code = static_cast<uint8_t>(i);
  }
}

void StrokeFont::loadFont(const std::string& path) {
  resetGlyphs();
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
  while (lines.next(line) && line != "EOF") {
    StrokeCharacter& glyph = *glyphs_[line.empty() ? 0 : static_cast<uint8_t>(line[0])];
    grid.clear();
    for (int row = 0; row < GlyphGrid::kSize && lines.next(line); ++row) {
      if (line == "EOF" || (!line.empty() && line[0] == ';')) break;
      grid.setRow(row, line);
    }
    extractGlyph(grid, glyph);
  }
}

void StrokeFont::extractGlyph(GlyphGrid& grid, StrokeCharacter& glyph) {
  const std::vector<std::vector<GridCell>> traced = grid.extractStrokes();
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
      point.x = cell.column * kCellSize;
      point.y = -cell.row * kCellSize;
      point.colour = 0xFFFFFFFF;
      point.size = 0.01f;
      glyph.width = std::max(glyph.width, point.x);
      // The hand-made touch: a little jitter, then a lean to the left
      // further down and a rise to the right.
      point.x += 0.1f * (nextRandom(distortionSeed_) * 0.02f - 0.01f);
      point.y += 0.2f * (nextRandom(distortionSeed_) * 0.02f - 0.01f);
      const float x = point.x;
      const float y = point.y;
      point.x = x - 0.2f * y * y / 0.06f;
      point.y = y + 0.1f * x * x / 0.06f;
      stroke->appendPoint(point);
    }
    glyph.strokes.push_back(std::move(stroke));
  }
}

float StrokeFont::writeCharacter(uint8_t ch, StrokeContainer& container, const glm::vec3& pen,
                                 float scale) {
  const StrokeCharacter& glyph = *glyphs_[ch];
  for (const auto& source : glyph.strokes) {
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
  return glyph.width;
}

bool StrokeFont::canDraw(wchar_t c) const {
  if (c <= 0 || c > 0xFF) return false;
  const StrokeCharacter& glyph = *glyphs_[static_cast<size_t>(c)];
  return !glyph.strokes.empty() || glyph.width > 0;
}

bool StrokeFont::canWrite(const std::string& text) const {
  for (const wchar_t c : platform::decodeUtf8(text))
    if (!canDraw(c) && foldToAscii(c) == "?") return false;
  return true;
}

void StrokeFont::writeText(glm::vec3 pen, const std::string& text, StrokeContainer& container,
                           float scale) {
  for (const wchar_t c : platform::decodeUtf8(text)) {
    if (c == 0) break;
    const char own = static_cast<char>(c);
    const std::string_view drawn = canDraw(c) ? std::string_view(&own, 1) : foldToAscii(c);
    for (const char ch : drawn) {
      const float width = writeCharacter(static_cast<uint8_t>(ch), container, pen, scale);
      pen.x += scale * (letterSpacing + width);
    }
  }
}
