/*
 * Keeps one buffer of four vertices and six indices. Each draw rewrites the corners and draws two
 * triangles, for any rectangle, colour and texture window.
 */
#include "render/screen_quad.h"

#include "render/display.h"
#include "render/screen_projection.h"

namespace ember {

ScreenQuad::ScreenQuad() : vertices_(4, LAYOUT_24, TRIANGLE_LIST, 24) {
  vertices_.createIndices(6);
  // Two triangles share the edge 1-2: top-left, top-right, bottom-left, then top-right,
  // bottom-right, bottom-left.
  const uint16_t indices[6] = {0, 1, 2, 1, 3, 2};
  for (int i = 0; i < 6; ++i) vertices_.setIndex(i, indices[i]);
  desktopSize(&desktopWidth_, &desktopHeight_);
}

void ScreenQuad::draw(uint32_t colour, float x, float y, float width, float height, float uLeft,
                      float vTop, float uRight, float vBottom) {
  const Vertex24 corners[4] = {
      {x, y, 0, colour, uLeft, vTop},
      {x + width, y, 0, colour, uRight, vTop},
      {x, y + height, 0, colour, uLeft, vBottom},
      {x + width, y + height, 0, colour, uRight, vBottom},
  };
  for (int i = 0; i < 4; ++i) vertices_.setVertex24(i, corners[i]);
  vertices_.draw(2, 4);
}

void ScreenQuad::drawFullScreen(uint32_t colour) {
  ScreenProjection projection;
  projection.set(-1, -1, 1, 1);
  // The projection maps -1..1 on both axes, so a 2 x 2 quad covers the target. release clears only
  // the flag and leaves this projection as the current transform.
  draw(colour, -1, -1, 2, 2);
  projection.release();
}

}  // namespace ember
