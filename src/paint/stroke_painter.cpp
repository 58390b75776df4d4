#include "paint/stroke_painter.h"

#include "render/vela_texture.h"

StrokePainter::StrokePainter() {
  fitToBrush(nullptr);
  const uint16_t pattern[6] = {0, 1, 2, 1, 3, 2};
  for (auto& buffer : buffers_) {
    buffer = std::make_shared<ember::VertexBuffer>(verticesPerBuffer, ember::LAYOUT_44,
                                                   ember::TRIANGLE_LIST, sizeof(PaintVertex));
    buffer->createIndices(maxDabsPerDraw * 6);
    for (int dab = 0; dab < maxDabsPerDraw; ++dab)
      for (int k = 0; k < 6; ++k)
        buffer->setIndex(dab * 6 + k, static_cast<uint16_t>(dab * 4 + pattern[k]));
  }
  current_ = buffers_[0];
}

void StrokePainter::nextBuffer() {
  ringIndex_ = (ringIndex_ + 1) % bufferCount;
  current_ = buffers_[ringIndex_];
}

// The square runs from corner -1 to 1 with u from 1 to 0 (the brush is
// mirrored across) and v from 0 to 1; a smaller area keeps that mapping.
void StrokePainter::fitToBrush(const ember::VelaTexture* brush) {
  const ember::UvRect area = brush ? brush->visibleArea() : ember::UvRect{};
  const float u[4] = {area.u1, area.u0, area.u1, area.u0};
  const float v[4] = {area.v0, area.v0, area.v1, area.v1};
  for (int k = 0; k < 4; ++k) {
    template_[k].u = u[k];
    template_[k].v = v[k];
    template_[k].cornerX = 1 - 2 * u[k];
    template_[k].cornerY = 2 * v[k] - 1;
  }
}
