// A look at a raster font without the show: its letters beyond ASCII,
// sixteen to a line after the code of the first, and a few words in each
// script, black on white, each glyph where the show's text writer puts it.
#pragma once

#include <string>
#include <vector>

#include "glyph_rasteriser.h"

// Writes the sheet of the cells as a PNG; throws std::runtime_error when it
// cannot be written.
void writeFontSheet(const std::string& pngPath, const std::vector<GlyphCell>& cells,
                    int lineHeight);
