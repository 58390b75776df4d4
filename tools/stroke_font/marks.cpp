/*
 * Draws each diacritic as a few grid pieces placed from the letter's own cells. Anchors scans the
 * letter for its top and bottom rows, the column spans on those rows and its leftmost column.
 * drawMark then offsets fixed cell patterns from these anchors. Marks above centre on the top row,
 * marks below on the bottom row, and the beside marks use the top row's right end or the leftmost
 * column.
 */
#include "marks.h"

#include <algorithm>
#include <climits>

namespace {

// Where a mark sits: the letter's top and bottom rows, the columns its
// cells take on them, and its leftmost column.
struct Anchors {
  // These start values let the first cell's min or max take over.
  int top = INT_MAX;
  int bottom = INT_MIN;
  int topLeft = INT_MAX, topRight = INT_MIN;
  int bottomLeft = INT_MAX, bottomRight = INT_MIN;
  int left = INT_MAX;

  // Two passes are needed because the spans on the top and bottom rows can only be gathered once
  // those rows are known.
  explicit Anchors(const std::vector<GridCell>& letter) {
    for (const GridCell& cell : letter) {
      top = std::min(top, cell.row);
      bottom = std::max(bottom, cell.row);
      left = std::min(left, cell.column);
    }
    for (const GridCell& cell : letter) {
      if (cell.row == top) {
        topLeft = std::min(topLeft, cell.column);
        topRight = std::max(topRight, cell.column);
      }
      if (cell.row == bottom) {
        bottomLeft = std::min(bottomLeft, cell.column);
        bottomRight = std::max(bottomRight, cell.column);
      }
    }
  }
};

// A chain is a path of cells in order; a dot gives only the top-left cell of its square.
GridPiece chain(std::vector<GridCell> cells) { return {std::move(cells), false}; }
GridPiece dot(GridCell topLeft) { return {{topLeft}, true}; }

}  // namespace

std::vector<GridPiece> drawMark(Mark mark, const std::vector<GridCell>& letter) {
  const Anchors at(letter);
  // Marks above stand on the row b, one row clear of the letter, centred
  // on the columns of its top row (the ascender of ĥ, the stem of ĵ).
  const int b = at.top - 2;
  // Rounds the midpoint up: top-row columns 5 to 8 give c = (5+8+1)/2 = 7.
  const int c = (at.topLeft + at.topRight + 1) / 2;
  // Marks below hang from the letter's bottom row.
  const int B = at.bottom;
  const int under = (at.bottomLeft + at.bottomRight + 1) / 2;
  // Rows grow downward, so b - 2 is the highest row, and most marks above span rows b-2 to b.
  switch (mark) {
    case Mark::Acute:
      return {chain({{b, c - 1}, {b - 1, c}, {b - 2, c + 1}})};
    case Mark::Grave:
      return {chain({{b - 2, c - 1}, {b - 1, c}, {b, c + 1}})};
    case Mark::Circumflex:
      return {chain({{b, c - 2}, {b - 1, c - 1}, {b - 2, c}, {b - 1, c + 1}, {b, c + 2}})};
    case Mark::Caron:
      return {chain({{b - 2, c - 2}, {b - 1, c - 1}, {b, c}, {b - 1, c + 1}, {b - 2, c + 2}})};
    case Mark::Breve:
      return {chain({{b - 1, c - 2}, {b, c - 1}, {b, c}, {b, c + 1}, {b - 1, c + 2}})};
    case Mark::Macron:
      return {chain({{b - 1, c - 2}, {b - 1, c - 1}, {b - 1, c}, {b - 1, c + 1}, {b - 1, c + 2}})};
    case Mark::Tilde:
      return {chain({{b, c - 2}, {b - 1, c - 1}, {b - 1, c}, {b, c + 1}, {b - 1, c + 2}})};
    case Mark::Diaeresis:
      // The two dots sit at c-2 and c+1, since each is placed by its top-left cell.
      return {dot({b - 1, c - 2}), dot({b - 1, c + 1})};
    case Mark::Ring:
      return {chain({{b - 2, c - 1}, {b - 2, c}, {b - 2, c + 1}, {b - 1, c + 1}, {b, c + 1},
                     {b, c}, {b, c - 1}, {b - 1, c - 1}})};
    case Mark::DotAbove:
      // Rounds down where c rounds up: columns 5 to 8 give 6, one left of c.
      return {dot({b - 1, (at.topLeft + at.topRight - 1) / 2})};
    case Mark::DoubleAcute:
      return {chain({{b, c - 3}, {b - 1, c - 2}, {b - 2, c - 1}}),
              chain({{b, c}, {b - 1, c + 1}, {b - 2, c + 2}})};
    case Mark::DialytikaTonos:
      return {dot({b - 1, c - 3}), dot({b - 1, c + 2}), chain({{b, c}, {b - 1, c}, {b - 2, c + 1}})};
    case Mark::CaronBeside:
      // Starts on the letter's own top row, not on b, two columns right of the top row's last
      // cell.
      return {chain({{at.top, at.topRight + 2}, {at.top + 1, at.topRight + 2},
                     {at.top + 2, at.topRight + 1}})};
    case Mark::TonosBeside:
      // Placed by the leftmost column of any row, four columns before the letter.
      return {chain({{at.top + 2, at.left - 4}, {at.top + 1, at.left - 4}, {at.top, at.left - 3}})};
    case Mark::CommaAbove:
      return {chain({{b, c}, {b - 1, c}, {b - 2, c + 1}})};
    case Mark::Cedilla:
      return {chain({{B + 1, under}, {B + 2, under + 1}, {B + 3, under}, {B + 3, under - 1}})};
    case Mark::CommaBelow:
      return {chain({{B + 2, under}, {B + 3, under}, {B + 4, under - 1}})};
    case Mark::Ogonek:
      // Hangs from the right end of the bottom row rather than its centre.
      return {chain({{B + 1, at.bottomRight - 1}, {B + 2, at.bottomRight - 2},
                     {B + 3, at.bottomRight - 1}, {B + 3, at.bottomRight}})};
  }
  return {};
}
