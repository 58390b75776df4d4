/*
 * Lays glyph cells onto square RGBA pages by shelf packing, then writes the raster font as a table
 * of 16-bit little-endian values and one TGA per page. The placements recorded during packing are
 * what the table writes for each glyph, so the i-th placement belongs to the i-th cell.
 */
#include "font_pages.h"

#include <stb_image_write.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace {

struct Placement {
  int page, x, y;
};

// Low byte first, and only the low 16 bits of `value` are kept.
void put16(std::ofstream& out, int value) {
  const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
  out.write(bytes, 2);
}

}  // namespace

void writeRasterFont(const std::string& name, const std::vector<GlyphCell>& cells,
                     int lineHeight, int pixelSize, int pageSize) {
  // Shelf packing: left to right in rows of the line height, a new page when
  // the rows are full.
  std::vector<Placement> placements;
  // Pages start with every byte 0, so everything not covered by a glyph is transparent.
  std::vector<std::vector<uint8_t>> pages(1, std::vector<uint8_t>(size_t(pageSize) * pageSize * 4, 0));
  int x = 0, y = 0;
  for (const GlyphCell& cell : cells) {
    if (cell.width > pageSize || cell.height > pageSize)
      throw std::runtime_error("a glyph is larger than a page");
    // Rows are lineHeight apart, whatever the cell heights. For example, with pageSize 256, a cell
    // 20 wide at x 240 does not fit and opens the next row.
    if (x + cell.width > pageSize) {
      x = 0;
      y += lineHeight;
    }
    // A row that runs off the bottom starts a new page at its top-left, and earlier pages are not
    // used again.
    if (y + cell.height > pageSize) {
      pages.emplace_back(size_t(pageSize) * pageSize * 4, 0);
      x = y = 0;
    }
    int page = static_cast<int>(pages.size()) - 1;
    placements.push_back({page, x, y});
    for (int row = 0; row < cell.height; ++row)
      for (int column = 0; column < cell.width; ++column) {
        uint8_t* pixel = &pages[page][(size_t(y + row) * pageSize + x + column) * 4];
        // The colour is white, with the cell's coverage as alpha.
        pixel[0] = pixel[1] = pixel[2] = 255;
        pixel[3] = cell.coverage[size_t(row) * cell.width + column];
      }
    x += cell.width;
  }

  std::ofstream table(name + ".tab", std::ios::binary);
  if (!table) throw std::runtime_error("cannot write " + name + ".tab");
  // After the eight tag bytes come six header values: pixel size, glyph count, page count, page
  // width, page height and line height. Then eight values follow for each glyph.
  table.write("FONTRAST", 8);
  for (int value : {pixelSize, static_cast<int>(cells.size()), static_cast<int>(pages.size()),
                    pageSize, pageSize, lineHeight})
    put16(table, value);
  for (size_t i = 0; i < cells.size(); ++i) {
    const GlyphCell& cell = cells[i];
    for (int value : {int(cell.code), placements[i].page, placements[i].x, placements[i].y,
                      cell.width, cell.height, cell.xOffset, cell.advance})
      put16(table, value);
  }
  // Checked once after all the writes; a failure at any of them leaves the stream false.
  if (!table) throw std::runtime_error("cannot write " + name + ".tab");

  stbi_write_tga_with_rle = 1;
  for (size_t page = 0; page < pages.size(); ++page) {
    char number[8];
    // Pages are numbered with three digits, as in NAME000.tga.
    std::snprintf(number, sizeof number, "%03d", static_cast<int>(page));
    std::string file = name + number + ".tga";
    if (!stbi_write_tga(file.c_str(), pageSize, pageSize, 4, pages[page].data()))
      throw std::runtime_error("cannot write " + file);
  }
}
