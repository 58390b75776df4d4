// The marks of letters with diacritics, drawn on the grid of the stroke
// font rather than taken from a Hershey glyph: at this size a mark is a few
// cells, and drawing it cell by cell keeps it crisp and the same on every
// letter. Each sits by the cells of the letter it is put on.
#pragma once

#include <vector>

#include "paint/glyph_grid.h"

enum class Mark {
  Acute,
  Grave,
  Circumflex,
  Caron,
  Breve,
  Macron,
  Tilde,
  Diaeresis,
  Ring,
  DotAbove,
  DoubleAcute,
  // Greek: the acute and the diaeresis together (ΐ, ΰ).
  DialytikaTonos,
  // The caron of ď, ľ, ť, Ľ: an apostrophe right of the ascender.
  CaronBeside,
  // The Greek tonos of a capital: at the top left, before the letter.
  TonosBeside,
  // The Latvian comma of ģ, turned, above the letter.
  CommaAbove,
  Cedilla,
  CommaBelow,
  Ogonek,
};

// A piece of a letter on the grid: a path of cells, or a dot (the top-left
// cell of a small square), as the layout takes them.
struct GridPiece {
  std::vector<GridCell> cells;
  bool dot = false;
};

// The pieces of a mark for a letter made of `letter` cells (rows from the
// capitals' top, which marks above may go above).
std::vector<GridPiece> drawMark(Mark mark, const std::vector<GridCell>& letter);
