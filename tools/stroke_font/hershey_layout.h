// Lays a Hershey glyph out on the 16 x 16 grid of the stroke font: a Hershey
// unit is 0.4 cells, capitals are 8.4 rows tall from row 0 with the
// baseline on row 8 and descenders down to row 11, and glyphs start one
// column in. Marks drawn on the grid go above, below or beside the letter.
#pragma once

#include <vector>

#include "glyph_layout.h"
#include "hershey_font.h"
#include "marks.h"

// How a glyph that reaches above the capitals' top is placed. The ASCII
// glyphs move down into the grid (the dot of the i and j), as they always
// have; the others keep their rows and the grid rises above them.
enum class Overshoot { MoveDown, Rise };

struct LaidOutGlyph {
  GlyphLayout layout;
  // How many rows the grid starts above the capitals' top.
  int rise = 0;
};

// Of the orders and directions the strokes can be laid in, the one whose
// chains paint the most cells, in the fewest pieces. Throws
// std::runtime_error when the glyph and its marks do not fit the grid.
LaidOutGlyph layOutGlyph(const HersheyGlyph& glyph, const std::vector<Mark>& marks,
                         Overshoot overshoot);
