// Makes the raster fonts of the show from DejaVu Sans: "big", "default" and
// "default_small", each a glyph table, its pages and a preview sheet of its
// letters beyond ASCII (NAME_preview.png) under data/fonts/.
#include <cstdio>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "font_pages.h"
#include "font_sheet.h"
#include "glyph_rasteriser.h"
#include "letter_ranges.h"

namespace {

struct FontStyle {
  const char* name;
  int pixelSize;
  int pageSize;
};

constexpr FontStyle fonts[] = {
    {"big", 48, 512},
    {"default", 24, 256},
    {"default_small", 14, 256},
};

// Printable ASCII, Latin-1, the letters of more languages the stroke font
// has too, and the punctuation news text is full of.
std::vector<uint16_t> characterSet() {
  std::set<uint16_t> codes;
  for (uint16_t code = 32; code < 127; ++code) codes.insert(code);
  for (uint16_t code = 160; code < 256; ++code) codes.insert(code);
  for (const char32_t code : letterCodes()) codes.insert(static_cast<uint16_t>(code));
  for (uint16_t code : {0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2022,
                        0x2026, 0x20AC, 0x2122})
    codes.insert(code);
  return {codes.begin(), codes.end()};
}

}  // namespace

int main(int argc, char** argv) {
  std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string outDirectory = "data/fonts";
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "--font" && i + 1 < argc) fontFile = argv[++i];
    else if (argument == "--out" && i + 1 < argc) outDirectory = argv[++i];
    else {
      std::fprintf(stderr, "usage: raster_fonts [--font FILE.ttf] [--out DIR]\n");
      return 2;
    }
  }
  try {
    for (const FontStyle& style : fonts) {
      GlyphRasteriser rasteriser(fontFile, style.pixelSize);
      std::vector<GlyphCell> cells;
      for (uint16_t code : characterSet()) {
        GlyphCell cell;
        if (rasteriser.render(code, cell)) cells.push_back(std::move(cell));
      }
      writeRasterFont(outDirectory + "/" + style.name, cells, rasteriser.lineHeight(),
                      style.pixelSize, style.pageSize);
      writeFontSheet(outDirectory + "/" + style.name + "_preview.png", cells,
                     rasteriser.lineHeight());
      std::printf("%s: %zu glyphs, line height %d\n", style.name, cells.size(),
                  rasteriser.lineHeight());
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "raster_fonts: %s\n", error.what());
    return 1;
  }
  return 0;
}
