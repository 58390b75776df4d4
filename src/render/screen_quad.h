// A four-vertex quad for full-screen and rectangle passes.
#pragma once

#include <cstdint>

#include "render/vertex_buffer.h"

namespace ember {

class ScreenQuad {
 public:
  ScreenQuad();

  // Draws the rectangle (x, y)-(x + width, y + height) at z 0 in one colour,
  // with texture coordinates (uLeft, vTop) at (x, y) to (uRight, vBottom) at
  // the opposite corner. The caller sets projection, blend mode, texture
  // mode and texture.
  void draw(uint32_t colour, float x, float y, float width, float height, float uLeft = 0,
            float vTop = 0, float uRight = 1, float vBottom = 1);
  // Covers the whole target through a (-1, -1)-(1, 1) screen projection.
  void drawFullScreen(uint32_t colour);

  uint32_t desktopWidth() const { return desktopWidth_; }
  uint32_t desktopHeight() const { return desktopHeight_; }

 private:
  VertexBuffer vertices_;
  uint32_t desktopWidth_ = 0;
  uint32_t desktopHeight_ = 0;
};

}  // namespace ember
