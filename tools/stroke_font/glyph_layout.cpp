/*
 * Keeps a character grid and a list of chains in step, and commits every change only after
 * checking it. Each placement marks its cells and then re-traces the whole grid with
 * GlyphGrid::extractStrokes. If the traced chains do not equal the placed ones, the placement is
 * undone. addPath first joins the path to a chain that ends where it starts or ends, then splits
 * it into runs of free cells and places the best prefixes. addDot tries small squares around the
 * cell, and rows turns the grid into file rows.
 */
#include "glyph_layout.h"

#include <algorithm>

namespace {

constexpr char kBackground = '.';

// Orders chains by their cells, row first and then column, so that sorting both lists lets the
// comparison ignore the order of chains. Direction still matters: a chain and its reverse are
// different.
bool before(const std::vector<GridCell>& a, const std::vector<GridCell>& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](const GridCell& x, const GridCell& y) {
                                        return x.row != y.row ? x.row < y.row : x.column < y.column;
                                      });
}

}  // namespace

GlyphLayout::GlyphLayout() {
  // Storage is kSize wide, but only the first kColumns columns are ever placed on. The rest stay
  // background.
  for (auto& row : cells_) std::fill(std::begin(row), std::end(row), kBackground);
}

bool GlyphLayout::inside(GridCell cell) const {
  return cell.row >= 0 && cell.row < GlyphGrid::kSize && cell.column >= 0 && cell.column < kColumns;
}

bool GlyphLayout::isFree(GridCell cell) const {
  return inside(cell) && cells_[cell.row][cell.column] == kBackground;
}

bool GlyphLayout::tracesAsPlaced() const {
  GlyphGrid grid;
  for (int row = 0; row < GlyphGrid::kSize; ++row)
    grid.setRow(row, std::string_view(cells_[row], GlyphGrid::kSize));
  std::vector<std::vector<GridCell>> traced = grid.extractStrokes();
  std::vector<std::vector<GridCell>> placed = chains_;
  std::sort(traced.begin(), traced.end(), before);
  std::sort(placed.begin(), placed.end(), before);
  return traced == placed;
}

void GlyphLayout::setCells(const std::vector<GridCell>& chain, bool marked) {
  // Each cell gets the mark for its index in the chain, so the tracer can follow the chain in
  // order. Unmarking restores background.
  for (size_t k = 0; k < chain.size(); ++k)
    cells_[chain[k].row][chain[k].column] =
        marked ? GlyphGrid::markOf(static_cast<int>(k)) : kBackground;
}

size_t GlyphLayout::placeLongestPrefix(const std::vector<GridCell>& piece) {
  // Tries the longest length first and shortens one cell at a time, re-tracing the whole grid on
  // every try. A piece of fewer than two cells never enters the loop and returns 0.
  for (size_t length = std::min<size_t>(piece.size(), kMaxChainLength); length >= 2; --length) {
    chains_.emplace_back(piece.begin(), piece.begin() + static_cast<long>(length));
    setCells(chains_.back(), true);
    if (tracesAsPlaced()) return length;
    removeLastChain();
  }
  return 0;
}

void GlyphLayout::removeLastChain() {
  setCells(chains_.back(), false);
  chains_.pop_back();
}

size_t GlyphLayout::placeBestPrefix(std::vector<GridCell>& run) {
  // Example: forward places 5 of 8 cells. That chain is undone and the reversed run is tried. If
  // backward reaches 7, it stays with the run reversed; if it reaches only 3, it is undone, the
  // run is turned back and forward is placed again.
  const size_t forward = placeLongestPrefix(run);
  if (forward == run.size()) return forward;
  if (forward > 0) removeLastChain();
  std::reverse(run.begin(), run.end());
  const size_t backward = placeLongestPrefix(run);
  if (backward >= forward) return backward;
  if (backward > 0) removeLastChain();
  std::reverse(run.begin(), run.end());
  return placeLongestPrefix(run);
}

// Width marks are one-cell chains, so they count for nothing here.
size_t GlyphLayout::paintedCells() const {
  size_t cells = 0;
  for (const auto& chain : chains_)
    if (chain.size() >= 2) cells += chain.size();
  return cells;
}

void GlyphLayout::joinChainEnds(std::vector<GridCell>& path) {
  // Tries the path's start first and then its end. After a join at the start, the end check uses
  // the joined path, so one path can absorb a chain at each end.
  for (bool atStart : {true, false}) {
    const GridCell joint = atStart ? path.front() : path.back();
    for (size_t i = 0; i < chains_.size(); ++i) {
      std::vector<GridCell> chain = chains_[i];
      if (chain.size() < 2 || (chain.front() != joint && chain.back() != joint)) continue;
      setCells(chain, false);
      chains_.erase(chains_.begin() + static_cast<long>(i));
      // Lifting a chain can change how the other chains trace. If it does, the chain goes back at
      // its old index and the next candidate is tried.
      if (!tracesAsPlaced()) {  // the others relied on it: leave it
        chains_.insert(chains_.begin() + static_cast<long>(i), chain);
        setCells(chain, true);
        continue;
      }
      // chain ... joint, path after the joint; or path ... joint, chain after it.
      if (atStart) {
        if (chain.front() == joint) std::reverse(chain.begin(), chain.end());
        chain.insert(chain.end(), path.begin() + 1, path.end());
      } else {
        if (chain.back() == joint) std::reverse(chain.begin(), chain.end());
        chain.insert(chain.begin(), path.begin(), path.end() - 1);
      }
      path = std::move(chain);
      break;
    }
  }
}

void GlyphLayout::addPath(std::vector<GridCell> path) {
  if (path.size() >= 2) joinChainEnds(path);
  // Split at taken cells into runs of free cells.
  std::vector<std::vector<GridCell>> runs(1);
  std::vector<GridCell> seen;
  for (const GridCell& cell : path) {
    // A cell the path has already visited counts as taken, so a path that crosses itself is split
    // there too. Cells of a chain lifted by the join are free again.
    const bool taken = !isFree(cell) || std::find(seen.begin(), seen.end(), cell) != seen.end();
    if (taken) {
      if (!runs.back().empty()) runs.emplace_back();
      continue;
    }
    seen.push_back(cell);
    runs.back().push_back(cell);
  }
  // Each run is a copy because placeBestPrefix may reverse it.
  for (std::vector<GridCell> run : runs) {
    while (run.size() >= 2) {
      const size_t placed = placeBestPrefix(run);
      // Nothing traceable from this cell: go on from the next one.
      run.erase(run.begin(), run.begin() + static_cast<long>(std::max<size_t>(placed, 1)));
    }
  }
}

void GlyphLayout::addDot(GridCell cell) {
  // Offsets try the square with the cell as its top-left corner first, then the squares shifted up
  // or left, then down or right. The first one whose four cells are free and that traces whole is
  // kept.
  for (int dr : {0, -1, 1}) {
    for (int dc : {0, -1, 1}) {
      const GridCell corner{cell.row + dr, cell.column + dc};
      const std::vector<GridCell> square = {corner,
                                            {corner.row, corner.column + 1},
                                            {corner.row + 1, corner.column + 1},
                                            {corner.row + 1, corner.column}};
      if (!std::all_of(square.begin(), square.end(), [&](GridCell c) { return isFree(c); }))
        continue;
      const size_t placed = placeLongestPrefix(square);
      if (placed == square.size()) return;
      if (placed > 0) removeLastChain();
    }
  }
  // When no square fits, the dot falls back to a two-cell path to the right.
  addPath({cell, {cell.row, cell.column + 1}});
}

void GlyphLayout::addWidthMark(GridCell cell) {
  if (!isFree(cell)) return;
  // A one-cell chain marked "0". It is kept only if the grid still traces to exactly the placed
  // chains.
  cells_[cell.row][cell.column] = '0';
  chains_.push_back({cell});
  if (!tracesAsPlaced()) {
    chains_.pop_back();
    cells_[cell.row][cell.column] = kBackground;
  }
}

// Trims to the last row and the rightmost column in use. Every row has the same width, and an
// empty grid gives no rows.
std::vector<std::string> GlyphLayout::rows() const {
  int lastRow = -1;
  int lastColumn = 0;
  for (int row = 0; row < GlyphGrid::kSize; ++row)
    for (int column = 0; column < kColumns; ++column)
      if (cells_[row][column] != kBackground) {
        lastRow = row;
        lastColumn = std::max(lastColumn, column);
      }
  std::vector<std::string> text;
  for (int row = 0; row <= lastRow; ++row) text.emplace_back(cells_[row], lastColumn + 1);
  return text;
}
