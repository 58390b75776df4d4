// The 16 x 16 character grid of one glyph of the stroke font, and the
// tracing of its strokes: "0" starts a stroke, "1" to "9" are its next
// points and "*" every further one, each an 8-neighbour of the one before.
#pragma once

#include <array>
#include <string_view>
#include <vector>

struct GridCell {
  int row = 0;
  int column = 0;
  bool operator==(const GridCell&) const = default;
};

class GlyphGrid {
 public:
  static constexpr int kSize = 16;

  GlyphGrid() { clear(); }
  void clear();
  // Row `row` from the text of a file line; columns beyond the grid are cut.
  void setRow(int row, std::string_view text);
  char at(int row, int column) const { return cells_[row][column]; }
  // The mark of point k of a stroke: "0" to "9", then "*".
  static char markOf(int k) { return k <= 9 ? static_cast<char>('0' + k) : '*'; }

  // Traces every stroke and blanks the cells it takes. Starts are searched
  // from the bottom row up, left to right; from each cell the next point is
  // the first matching cell of the 3 x 3 block around it, in reading order.
  std::vector<std::vector<GridCell>> extractStrokes();

 private:
  bool findStart(GridCell& start) const;
  // The first cell holding `wanted` in the block around `centre`.
  bool findAround(GridCell centre, char wanted, GridCell& found) const;

  std::array<std::array<char, kSize>, kSize> cells_;
};
