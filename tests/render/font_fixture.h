// A small raster font written for the tests: glyphs 8 pixels wide on one
// 16 x 16 white page, line height 10.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/font_definition.h"

// Writes NAME.tab with the given glyphs and NAME000.tga (white, opaque).
void writeTestFont(const std::string& name, const std::vector<ember::FontGlyph>& glyphs,
                   uint16_t pageCount = 1, const char* magic = "FONTRAST");

// A glyph of the code: 8 x 10 pixels at the page's origin, advance 8.
ember::FontGlyph testGlyph(uint16_t code);
