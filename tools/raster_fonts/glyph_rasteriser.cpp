/*
 * Opens one font face at one pixel size and turns character codes into padded coverage cells that
 * all share the face's line height. The constructor caches the ascender and the line height from
 * the size metrics, and render uses the ascender to put the baseline on the same row in every
 * cell. Glyphs land in FreeType's single glyph slot, so each render overwrites the bitmap of the
 * one before, and the cell copies it out straight away.
 */
#include "glyph_rasteriser.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>

namespace {
// Transparent columns on each side of a glyph, so that linear filtering
// never reaches into the neighbouring cell.
constexpr int padding = 1;
}  // namespace

// Frees the face before the library that created it, and skips either one that was never opened,
// so a constructor that throws part-way still releases what it got.
struct GlyphRasteriser::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

GlyphRasteriser::GlyphRasteriser(const std::string& fontFile, int pixelSize)
    : face_(std::make_unique<Face>()) {
  if (FT_Init_FreeType(&face_->library) != 0) throw std::runtime_error("FreeType did not start");
  if (FT_New_Face(face_->library, fontFile.c_str(), 0, &face_->face) != 0)
    throw std::runtime_error("cannot open the font " + fontFile);
  FT_Set_Pixel_Sizes(face_->face, 0, pixelSize);
  const FT_Size_Metrics& metrics = face_->face->size->metrics;
  // Metrics are 26.6 fixed point, so adding 63 and shifting by 6 rounds up to whole pixels: an
  // ascender of 1100 (17.19 px) becomes 18. The descender is negative, hence the negation before
  // rounding.
  ascender_ = static_cast<int>((metrics.ascender + 63) >> 6);
  int descender = static_cast<int>((-metrics.descender + 63) >> 6);
  lineHeight_ = ascender_ + descender;
}

GlyphRasteriser::~GlyphRasteriser() = default;

bool GlyphRasteriser::render(uint16_t code, GlyphCell& cell) {
  FT_Face face = face_->face;
  FT_UInt index = FT_Get_Char_Index(face, code);
  // Glyph index 0 means the face has no glyph for the code, so the cell is left untouched and the
  // caller skips it.
  if (index == 0) return false;
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return false;
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  int bitmapLeft = face->glyph->bitmap_left;
  int bitmapTop = face->glyph->bitmap_top;
  int bitmapWidth = static_cast<int>(bitmap.width);

  // The cell starts at the pen or at the glyph's left edge, whichever is
  // further left, so the offset left of the pen is never negative.
  int left = std::min(0, bitmapLeft) - padding;
  // Example: a glyph with bitmapLeft 2 and width 10 gives left -1, right 13, width 14 and xOffset
  // 1. With bitmapLeft -3, left is -4 and xOffset is 4.
  int right = std::max(bitmapLeft + bitmapWidth, 0) + padding;
  cell.code = code;
  cell.width = right - left;
  cell.height = lineHeight_;
  cell.xOffset = -left;
  // The advance is also 26.6; adding 32 before the shift rounds to the nearest pixel.
  cell.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
  cell.coverage.assign(static_cast<size_t>(cell.width) * cell.height, 0);
  for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
    // bitmap_top is the glyph's top above the baseline and ascender_ is the baseline's row in the
    // cell. Bitmap rows that fall above row 0 or below the line height are dropped.
    int y = ascender_ - bitmapTop + row;
    if (y < 0 || y >= cell.height) continue;
    const uint8_t* source = bitmap.buffer + row * bitmap.pitch;
    for (int column = 0; column < bitmapWidth; ++column)
      cell.coverage[static_cast<size_t>(y) * cell.width + bitmapLeft - left + column] = source[column];
  }
  return true;
}
