// Packs glyph cells onto square pages and writes a raster font: NAME.tab
// (the "FONTRAST" glyph table) and NAME000.tga, NAME001.tga, ... (white
// pages whose alpha is the glyph coverage).
#pragma once

#include <string>
#include <vector>

#include "glyph_rasteriser.h"

// Throws std::runtime_error when a file cannot be written or a cell does not
// fit on a page.
void writeRasterFont(const std::string& name, const std::vector<GlyphCell>& cells,
                     int lineHeight, int pixelSize, int pageSize);
