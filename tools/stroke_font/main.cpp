// Makes the stroke font of the show from a Hershey font, and shows it.
//
//   stroke_font make [HERSHEY.jhf] [OUT.txt]
//       every printable ASCII character of the Hershey simplex font (by
//       default /usr/share/hershey-fonts/futural.jhf) as traceable chains
//       on the 16 x 16 grid, written to data/font.txt
//   stroke_font preview FONT.txt OUT.png [LINE...]
//       paints the lines (by default all printable characters) large
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "font_preview.h"
#include "glyph_layout.h"
#include "hershey_font.h"

namespace {

constexpr char kFirstCharacter = ' ';
// Letters sit 1.4 cells apart in the show, less than Hershey's bearings.
constexpr float kLetterSpacingCells = 1.4f;

// A Hershey unit is 0.4 cells: capitals 8.4 rows tall from row 0, the
// baseline on row 8, descenders down to row 11. Larger glyphs would reach
// further down, where the font's distortion leans them hard to the left.
constexpr float kCellsPerUnit = 0.4f;
constexpr int kCapitalTop = -12;
constexpr float kBaseline = 9;
// Glyphs start one column in, a bearing on top of the letter spacing.
constexpr int kLeftBearing = 1;

// The 8-connected cells from a to b, b included, a not.
void appendLine(GridCell a, GridCell b, std::vector<GridCell>& cells) {
  const int steps = std::max(std::abs(b.row - a.row), std::abs(b.column - a.column));
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    cells.push_back({static_cast<int>(std::lround(a.row + t * (b.row - a.row))),
                     static_cast<int>(std::lround(a.column + t * (b.column - a.column)))});
  }
}

// The box around some strokes, in Hershey units.
struct Extent {
  int left = 1000, right = -1000, top = 1000, bottom = -1000;

  void add(const std::vector<HersheyPoint>& stroke) {
    for (const HersheyPoint& p : stroke) {
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
  }
};

// One way of laying the glyph out: its strokes in the given order and
// direction.
GlyphLayout layOut(const HersheyGlyph& glyph, bool backwards, bool reversedPaths) {
  Extent extent;
  for (const auto& stroke : glyph.strokes) extent.add(stroke);
  const auto [left, right, top, bottom] = extent;
  const float usableColumns = GlyphLayout::kColumns - 1 - kLeftBearing;
  const float xScale =
      std::min(kCellsPerUnit, usableColumns / static_cast<float>(std::max(1, right - left)));
  // A glyph that reaches a little above the capitals (the dot of the i) is
  // moved down just enough; one taller than the grid is squeezed into it.
  float yScale = kCellsPerUnit;
  float yTop = std::min<float>(kCapitalTop, top);
  const float lastRow = GlyphGrid::kSize - 1;
  if ((bottom - top) * yScale > lastRow) {
    yScale = lastRow / static_cast<float>(bottom - top);
    yTop = static_cast<float>(top);
  } else if ((bottom - yTop) * yScale > lastRow) {
    yTop = bottom - lastRow / yScale;
  }
  auto cellOf = [&](float x, float y) {
    return GridCell{static_cast<int>(std::lround((y - yTop) * yScale)),
                    kLeftBearing + static_cast<int>(std::lround((x - left) * xScale))};
  };

  GlyphLayout layout;
  if (glyph.strokes.empty()) {
    // The space: only a width.
    const float advance = (glyph.right - glyph.left) * kCellsPerUnit - kLetterSpacingCells;
    layout.addWidthMark({static_cast<int>(std::lround((kBaseline - kCapitalTop) * kCellsPerUnit)),
                         static_cast<int>(std::lround(advance))});
    return layout;
  }
  std::vector<std::vector<HersheyPoint>> strokes = glyph.strokes;
  if (backwards) std::reverse(strokes.begin(), strokes.end());
  for (auto& stroke : strokes) {
    if (reversedPaths) std::reverse(stroke.begin(), stroke.end());
    Extent box;
    box.add(stroke);
    if (box.right - box.left <= 2 && box.bottom - box.top <= 2) {
      // A dot: a tiny square whose top-left cell is half a cell up and left
      // of the dot's centre.
      layout.addDot(cellOf((box.left + box.right) / 2.0f - 0.5f / xScale,
                           (box.top + box.bottom) / 2.0f - 0.5f / yScale));
      continue;
    }
    std::vector<GridCell> cells = {cellOf(stroke[0].x, stroke[0].y)};
    for (size_t i = 1; i < stroke.size(); ++i)
      appendLine(cells.back(), cellOf(stroke[i].x, stroke[i].y), cells);
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    layout.addPath(cells);
  }
  return layout;
}

// Which chains can be traced back depends on the order and direction they
// are laid in: of four ways, the one that paints the most cells, in the
// fewest pieces.
GlyphLayout layOut(const HersheyGlyph& glyph) {
  GlyphLayout best = layOut(glyph, false, false);
  for (int way = 1; way < 4; ++way) {
    GlyphLayout other = layOut(glyph, way & 1, way & 2);
    const bool morePainted = other.paintedCells() > best.paintedCells();
    const bool fewerPieces =
        other.paintedCells() == best.paintedCells() && other.chains().size() < best.chains().size();
    if (morePainted || fewerPieces) best = std::move(other);
  }
  return best;
}

int make(const std::string& hersheyPath, const std::string& outPath) {
  const std::vector<HersheyGlyph> glyphs = readHersheyFont(hersheyPath);
  if (glyphs.size() < 95) {
    std::fprintf(stderr, "stroke_font: %s holds %zu glyphs, not the 95 printable characters\n",
                 hersheyPath.c_str(), glyphs.size());
    return 1;
  }
  std::string text;
  for (int i = 0; i < 95; ++i) {
    const std::vector<std::string> rows = layOut(glyphs[i]).rows();
    text += static_cast<char>(kFirstCharacter + i);
    text += "\r\n";
    for (const std::string& row : rows) text += row + "\r\n";
    // After a sixteenth row the block ends by itself.
    if (rows.size() < GlyphGrid::kSize) text += ";\r\n";
  }
  text += "EOF\r\n";
  std::ofstream out(outPath, std::ios::binary);
  out << text;
  if (!out.flush()) {
    std::fprintf(stderr, "stroke_font: cannot write %s\n", outPath.c_str());
    return 1;
  }
  return 0;
}

int preview(const std::string& fontPath, const std::string& pngPath,
            std::vector<std::string> lines) {
  if (lines.empty()) {
    std::string all;
    for (char c = '!'; c <= '~'; ++c) all += c;
    lines = {all.substr(0, 32), all.substr(32, 31), all.substr(63),
             "Tavrin News: 7 bold, quiet lights?"};
  }
  if (writeFontPreview(fontPath, lines, pngPath, 1.8f, 400)) return 0;
  std::fprintf(stderr, "stroke_font: cannot write %s\n", pngPath.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "make")
    return make(args.size() > 1 ? args[1] : "/usr/share/hershey-fonts/futural.jhf",
                args.size() > 2 ? args[2] : "data/font.txt");
  if (args.size() >= 3 && args[0] == "preview")
    return preview(args[1], args[2], std::vector<std::string>(args.begin() + 3, args.end()));
  std::fprintf(stderr,
               "usage: stroke_font make [HERSHEY.jhf] [OUT.txt]\n"
               "       stroke_font preview FONT.txt OUT.png [LINE...]\n");
  return 2;
}
