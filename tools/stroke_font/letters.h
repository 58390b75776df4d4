// The letters of the stroke font beyond ASCII and how each is made from the
// Hershey simplex fonts: Latin and Greek letters as the fonts draw them,
// letters the fonts lack (Cyrillic, Æ, ß, ...) built from their strokes
// (mirrored, turned, shrunk to small letters, put side by side) and lines
// drawn here in Hershey units in the same single-line hand, and letters
// with diacritics as a base letter with marks drawn on the grid.
#pragma once

#include <string>
#include <vector>

#include "hershey_font.h"
#include "marks.h"

struct LetterDesign {
  char32_t code = 0;
  HersheyGlyph glyph;  // Hershey units: capitals from -12 down to 9
  std::vector<Mark> marks;
};

// Every letter of letterCodes() (tools/common/letter_ranges.h) and the
// dotless j its ĵ stands on, in code order. The Hershey fonts are read
// from `directory`: futural.jhf (Latin), greeks.jhf (Greek, by the Latin
// key of each letter) and greek.jhf (× and ÷). Throws std::runtime_error
// when a font is missing.
std::vector<LetterDesign> designLetters(const std::string& directory);
