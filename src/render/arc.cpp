#include "render/arc.h"

#include <cmath>
#include <cstdlib>

namespace ember::graphics {

Arc::Arc(int capacity)
    : vertices_(std::make_shared<ember::VertexBuffer>(capacity, ember::LAYOUT_24,
                                                      ember::TRIANGLE_STRIP, 24)) {}

void Arc::setAngles(float start, float end) {
  // Angles that are not numbers would never come up to the start.
  if (!std::isfinite(start) || !std::isfinite(end)) return;
  if (end < start) {
    // Whole turns in one step; far from 0 a float turn may be lost to
    // rounding, so the end is at least brought level with the start.
    end += 360.0f * std::ceil((start - end) / 360.0f);
    if (end < start) end += 360.0f;
    if (end < start) end = start;
  }
  if (start == start_ && end == end_) return;
  start_ = start;
  end_ = end;
  dirty = true;
}

void Arc::rebuild() {
  sweep_ = end_ - start_;
  if (std::fabs(sweep_) < 0.01f) {
    vertexCount_ = 0;
    primitiveCount_ = 0;
    return;
  }
  // One segment per 5 degrees; a sweep too long for the capacity loses two
  // segments at a time until 2n + 2 vertices fit (computed in one step, so
  // that a huge sweep costs nothing).
  double n = std::trunc(static_cast<double>(sweep_ * 0.2f));
  const double most = (vertices_->capacity() - 2) / 2;
  if (n > 0 && n > most) n -= 2 * std::ceil((n - most) / 2);
  // A sweep under 5 degrees gives n = 0: one vertex pair, nothing drawn.
  float step = n > 0 ? sweep_ / static_cast<float>(n) : 0.0f;
  float vStep = n > 0 ? 1.0f / static_cast<float>(n) : 0.0f;
  float angle = start_;
  float t = 0;
  int k = 0;
  for (int i = 0; i <= n && k + 1 < vertices_->capacity(); ++i) {
    float theta = angle * 3.1415927f * (1.0f / 180.0f);
    float s = std::sin(theta), c = std::cos(theta);
    vertices_->setVertex24(k, {centreX + s * radiusA, centreY + c * radiusA, 0, colourA, t, 0});
    vertices_->setVertex24(k + 1, {centreX + s * radiusB, centreY + c * radiusB, 0, colourB, t, 1});
    k += 2;
    angle += step;
    t += vStep;
  }
  vertexCount_ = k;
  primitiveCount_ = k - 2;
  vertices_->markDirty();
}

void Arc::draw() {
  if (dirty) {
    rebuild();
    dirty = false;
    vertices_->upload(vertexCount_);
  }
  if (vertexCount_ > 2) vertices_->draw(primitiveCount_, vertexCount_);
}

}  // namespace ember::graphics
