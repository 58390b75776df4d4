/*
 * Writes a raster font in the layout readFontDefinition reads: an 8-byte magic, six little-endian
 * 16-bit header words (glyph count, page count, and a last word of 10 that comes back as the line
 * height), then eight 16-bit fields per glyph, and one opaque white 16 x 16 TGA page.
 */
#include "font_fixture.h"

#include <stb_image_write.h>

#include <fstream>

namespace {

void put16(std::ofstream& out, uint16_t value) {
  // Low byte first, so the file is little-endian whatever the host's byte order.
  const char bytes[2] = {char(value & 0xFF), char(value >> 8)};
  out.write(bytes, 2);
}

}  // namespace

void writeTestFont(const std::string& name, const std::vector<ember::FontGlyph>& glyphs,
                   uint16_t pageCount, const char* magic) {
  std::ofstream out(name + ".tab", std::ios::binary);
  out.write(magic, 8);
  for (uint16_t value : {uint16_t(0), uint16_t(glyphs.size()), pageCount, uint16_t(0),
                         uint16_t(0), uint16_t(10)})
    put16(out, value);
  for (const ember::FontGlyph& g : glyphs)
    for (uint16_t value : {g.code, g.page, g.x, g.y, g.width, g.height, g.xOffset, g.advance})
      put16(out, value);
  std::vector<uint8_t> white(16 * 16 * 4, 255);
  // Only page 000 is written, whatever pageCount says.
  stbi_write_tga((name + "000.tga").c_str(), 16, 16, 4, white.data());
}

// Field order as written: code, page 0, x 0, y 0, width 8, height 10, xOffset 0, advance 8.
ember::FontGlyph testGlyph(uint16_t code) { return {code, 0, 0, 0, 8, 10, 0, 8}; }
