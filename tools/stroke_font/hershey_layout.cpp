#include "hershey_layout.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Letters sit 1.4 cells apart in the show, less than Hershey's bearings.
constexpr float kLetterSpacingCells = 1.4f;

// Larger glyphs would reach further down, where the font's distortion
// leans them hard to the left.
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

// The glyph's strokes as pieces on the grid, in the given order and
// direction, rows counted from the capitals' top.
std::vector<GridPiece> gridPieces(const HersheyGlyph& glyph, Overshoot overshoot, bool backwards,
                                  bool reversedPaths) {
  Extent extent;
  for (const auto& stroke : glyph.strokes) extent.add(stroke);
  const auto [left, right, top, bottom] = extent;
  const float usableColumns = GlyphLayout::kColumns - 1 - kLeftBearing;
  const float xScale =
      std::min(kCellsPerUnit, usableColumns / static_cast<float>(std::max(1, right - left)));
  // Moving down: a glyph that reaches a little above the capitals (the dot
  // of the i) is moved down just enough; one taller than the grid is
  // squeezed into it.
  float yScale = kCellsPerUnit;
  float yTop = kCapitalTop;
  const float lastRow = GlyphGrid::kSize - 1;
  if (overshoot == Overshoot::MoveDown) {
    yTop = std::min<float>(kCapitalTop, top);
    if ((bottom - top) * yScale > lastRow) {
      yScale = lastRow / static_cast<float>(bottom - top);
      yTop = static_cast<float>(top);
    } else if ((bottom - yTop) * yScale > lastRow) {
      yTop = bottom - lastRow / yScale;
    }
  }
  auto cellOf = [&](float x, float y) {
    return GridCell{static_cast<int>(std::lround((y - yTop) * yScale)),
                    kLeftBearing + static_cast<int>(std::lround((x - left) * xScale))};
  };

  std::vector<GridPiece> pieces;
  std::vector<std::vector<HersheyPoint>> strokes = glyph.strokes;
  if (backwards) std::reverse(strokes.begin(), strokes.end());
  for (auto& stroke : strokes) {
    if (reversedPaths) std::reverse(stroke.begin(), stroke.end());
    Extent box;
    box.add(stroke);
    if (box.right - box.left <= 2 && box.bottom - box.top <= 2) {
      // A dot: a tiny square whose top-left cell is half a cell up and left
      // of the dot's centre.
      pieces.push_back({{cellOf((box.left + box.right) / 2.0f - 0.5f / xScale,
                                (box.top + box.bottom) / 2.0f - 0.5f / yScale)},
                        true});
      continue;
    }
    std::vector<GridCell> cells = {cellOf(stroke[0].x, stroke[0].y)};
    for (size_t i = 1; i < stroke.size(); ++i)
      appendLine(cells.back(), cellOf(stroke[i].x, stroke[i].y), cells);
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    pieces.push_back({cells, false});
  }
  return pieces;
}

// The cells a piece paints: a dot is a square of four.
void addCells(const GridPiece& piece, std::vector<GridCell>& cells) {
  for (const GridCell& cell : piece.cells) {
    cells.push_back(cell);
    if (!piece.dot) continue;
    cells.push_back({cell.row, cell.column + 1});
    cells.push_back({cell.row + 1, cell.column});
    cells.push_back({cell.row + 1, cell.column + 1});
  }
}

LaidOutGlyph layOut(const HersheyGlyph& glyph, const std::vector<Mark>& marks,
                    Overshoot overshoot, bool backwards, bool reversedPaths) {
  LaidOutGlyph laidOut;
  if (glyph.strokes.empty()) {
    // The space: only a width.
    const float advance = (glyph.right - glyph.left) * kCellsPerUnit - kLetterSpacingCells;
    laidOut.layout.addWidthMark(
        {static_cast<int>(std::lround((kBaseline - kCapitalTop) * kCellsPerUnit)),
         static_cast<int>(std::lround(advance))});
    return laidOut;
  }
  std::vector<GridPiece> pieces = gridPieces(glyph, overshoot, backwards, reversedPaths);
  std::vector<GridCell> letter;
  for (const GridPiece& piece : pieces) addCells(piece, letter);
  // The rows above the top and the columns left of the bearing that the
  // marks, and letters that may rise, reach into.
  std::vector<GridCell> reaching = overshoot == Overshoot::Rise ? letter : std::vector<GridCell>();
  int markColumn = kLeftBearing;
  for (const Mark mark : marks)
    for (GridPiece& piece : drawMark(mark, letter)) {
      std::vector<GridCell> cells;
      addCells(piece, cells);
      for (const GridCell& cell : cells) markColumn = std::min(markColumn, cell.column);
      reaching.insert(reaching.end(), cells.begin(), cells.end());
      pieces.push_back(std::move(piece));
    }
  for (const GridCell& cell : reaching) laidOut.rise = std::max(laidOut.rise, -cell.row);
  const int shift = kLeftBearing - markColumn;
  for (GridPiece& piece : pieces) {
    for (GridCell& cell : piece.cells) cell = {cell.row + laidOut.rise, cell.column + shift};
    std::vector<GridCell> cells;
    addCells(piece, cells);
    for (const GridCell& cell : cells)
      if (cell.row < 0 || cell.row >= GlyphGrid::kSize || cell.column >= GlyphLayout::kColumns)
        throw std::runtime_error("a glyph does not fit the grid");
    if (piece.dot)
      laidOut.layout.addDot(piece.cells.front());
    else
      laidOut.layout.addPath(piece.cells);
  }
  return laidOut;
}

}  // namespace

LaidOutGlyph layOutGlyph(const HersheyGlyph& glyph, const std::vector<Mark>& marks,
                         Overshoot overshoot) {
  // Which chains can be traced back depends on the order and direction they
  // are laid in: of four ways, the one that paints the most cells, in the
  // fewest pieces.
  LaidOutGlyph best = layOut(glyph, marks, overshoot, false, false);
  for (int way = 1; way < 4; ++way) {
    LaidOutGlyph other = layOut(glyph, marks, overshoot, way & 1, way & 2);
    const size_t painted = other.layout.paintedCells();
    const size_t bestPainted = best.layout.paintedCells();
    const bool fewerPieces =
        painted == bestPainted && other.layout.chains().size() < best.layout.chains().size();
    if (painted > bestPainted || fewerPieces) best = std::move(other);
  }
  return best;
}
