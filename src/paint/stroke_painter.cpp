#include "paint/stroke_painter.h"

StrokePainter::StrokePainter() {
  const float corners[4][4] = {{-1, -1, 1, 0}, {1, -1, 0, 0}, {-1, 1, 1, 1}, {1, 1, 0, 1}};
  for (int k = 0; k < 4; ++k) {
    template_[k].cornerX = corners[k][0];
    template_[k].cornerY = corners[k][1];
    template_[k].u = corners[k][2];
    template_[k].v = corners[k][3];
  }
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
