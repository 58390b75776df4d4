// Lays the strokes of one glyph out as traceable chains on the 16 x 16 grid
// of the stroke font: each chain is marked "0", "1" ... "9", "*", "*" ...
// and every chain is placed only if tracing the whole grid still yields
// exactly the chains placed, so the font reads back as it was drawn.
#pragma once

#include <string>
#include <vector>

#include "paint/glyph_grid.h"

class GlyphLayout {
 public:
  static constexpr int kColumns = 15;         // rows of the file hold at most 15 characters
  static constexpr int kMaxChainLength = 64;  // the capacity of a font stroke

  GlyphLayout();

  // A path of cells, each an 8-neighbour of the one before. A path that
  // starts or ends where an earlier chain ends is joined to it, so corners
  // are painted in one stroke. Cells taken by other chains (crossings) or by
  // this path already split it; pieces of one cell are left out, as they
  // would paint nothing.
  void addPath(std::vector<GridCell> path);
  // A small closed square of four cells near `cell`, so that the dot gets
  // brush dabs.
  void addDot(GridCell cell);
  // A single "0": paints nothing but gives the glyph its width.
  void addWidthMark(GridCell cell);

  // The grid rows of the file, "." for background, all of one length and
  // ending after the last row in use.
  std::vector<std::string> rows() const;
  const std::vector<std::vector<GridCell>>& chains() const { return chains_; }
  // Cells on chains that get brush dabs (two cells or more).
  size_t paintedCells() const;

 private:
  bool inside(GridCell cell) const;
  bool isFree(GridCell cell) const;
  // Places the longest traceable prefix (of two cells or more) of `piece`;
  // returns how many cells it took, 0 when even two do not trace.
  size_t placeLongestPrefix(const std::vector<GridCell>& piece);
  // The longer of the prefixes from either end; turns `run` round when the
  // other end went further, so the cells placed are always at its front.
  size_t placeBestPrefix(std::vector<GridCell>& run);
  void removeLastChain();
  bool tracesAsPlaced() const;
  // Lifts a chain that ends where the path starts or ends off the grid and
  // joins it to the path.
  void joinChainEnds(std::vector<GridCell>& path);
  void setCells(const std::vector<GridCell>& chain, bool marked);

  char cells_[GlyphGrid::kSize][GlyphGrid::kSize];
  std::vector<std::vector<GridCell>> chains_;
};
