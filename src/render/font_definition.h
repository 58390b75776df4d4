// The glyph table of a raster font: a ".tab" file, little-endian, packed:
//
//   0   8 bytes   "FONTRAST"
//   8   u16       kept, not used
//   10  u16       glyph count N
//   12  u16       page count P
//   14  u16       kept, not used
//   16  u16       kept, not used
//   18  u16       line height in pixels
//   20  N glyph records of eight u16: code (UTF-16 unit), page, x, y,
//       width, height, x offset, advance
//
// Each glyph's rectangle spans the whole line height, from the top of the
// line, so glyphs need no vertical offset of their own.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace ember {

struct FontGlyph {
  uint16_t code = 0;
  uint16_t page = 0;
  uint16_t x = 0;
  uint16_t y = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  uint16_t xOffset = 0;
  uint16_t advance = 0;
};

struct FontDefinition {
  uint16_t reserved0 = 0;
  uint16_t glyphCount = 0;
  uint16_t pageCount = 0;
  uint16_t reserved1 = 0;
  uint16_t reserved2 = 0;
  uint16_t lineHeight = 0;
  std::map<uint16_t, FontGlyph> glyphs;  // a later record of a code replaces an earlier one
  FontGlyph fallback;                    // the glyph of "!", all zero without one

  // The glyph of a code, or the fallback.
  const FontGlyph& glyph(uint16_t code) const;
};

// Reads a ".tab" file. A file that cannot be opened is reported by the file
// reader and gives false. A wrong magic shows "FontCoords" / "Invalid font
// def file.", requests the quit and reads on. A file shorter than its header
// claims keeps the glyphs read until its end.
bool readFontDefinition(const std::string& path, FontDefinition& definition);

}  // namespace ember
