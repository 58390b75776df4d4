/*
 * Holds one glyph's 16 x 16 cells and traces its strokes: each stroke is followed from a '0'
 * through neighbouring cells marked 1 to 9 and then '*', and every cell taken is blanked, so
 * tracing clears the marks it reaches.
 */
#include "paint/glyph_grid.h"

#include <algorithm>

namespace {
constexpr char kBlank = ' ';
}  // namespace

void GlyphGrid::clear() {
  for (auto& row : cells_) row.fill(kBlank);
}

void GlyphGrid::setRow(int row, std::string_view text) {
  // Rows outside the grid are ignored; a short text leaves the rest of the row blank.
  if (row < 0 || row >= kSize) return;
  cells_[row].fill(kBlank);
  std::copy_n(text.begin(), std::min<size_t>(text.size(), kSize), cells_[row].begin());
}

bool GlyphGrid::findStart(GridCell& start) const {
  for (int row = kSize - 1; row >= 0; --row)
    for (int column = 0; column < kSize; ++column)
      if (cells_[row][column] == '0') {
        start = {row, column};
        return true;
      }
  return false;
}

bool GlyphGrid::findAround(GridCell centre, char wanted, GridCell& found) const {
  for (int row = centre.row - 1; row <= centre.row + 1; ++row) {
    if (row < 0 || row >= kSize) continue;
    for (int column = centre.column - 1; column <= centre.column + 1; ++column) {
      if (column < 0 || column >= kSize) continue;
      if (cells_[row][column] == wanted) {
        found = {row, column};
        return true;
      }
    }
  }
  return false;
}

std::vector<std::vector<GridCell>> GlyphGrid::extractStrokes() {
  std::vector<std::vector<GridCell>> strokes;
  GridCell current;
  while (findStart(current)) {
    std::vector<GridCell>& stroke = strokes.emplace_back();
    GridCell next;
    // The k = 0 search always finds some '0', since the block includes the start cell itself;
    // blanking each taken cell makes both loops end.
    for (int k = 0; findAround(current, markOf(k), next); ++k) {
      cells_[next.row][next.column] = kBlank;
      stroke.push_back(next);
      current = next;
    }
  }
  return strokes;
}
