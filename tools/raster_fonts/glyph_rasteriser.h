// Renders glyphs of one TrueType face at one pixel size with FreeType, each
// into a cell that spans the whole line height.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One glyph cell: coverage bytes, top row first, `width` x `height`.
struct GlyphCell {
  uint16_t code = 0;
  int width = 0;
  int height = 0;
  int xOffset = 0;  // pixels the cell starts left of the pen
  int advance = 0;
  std::vector<uint8_t> coverage;
};

class GlyphRasteriser {
 public:
  // Throws std::runtime_error when the face cannot be opened.
  GlyphRasteriser(const std::string& fontFile, int pixelSize);
  ~GlyphRasteriser();
  GlyphRasteriser(const GlyphRasteriser&) = delete;
  GlyphRasteriser& operator=(const GlyphRasteriser&) = delete;

  int lineHeight() const { return lineHeight_; }
  // False when the face has no glyph for the code.
  bool render(uint16_t code, GlyphCell& cell);

 private:
  struct Face;
  std::unique_ptr<Face> face_;
  int ascender_ = 0;
  int lineHeight_ = 0;
};
