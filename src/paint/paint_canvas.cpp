/*
 * Keeps strokes in a fixed-capacity ring that reuses dead ones. Each frame it culls live strokes
 * against the camera and splits the visible ones, in ring order, between two painters with their
 * own batches. Both batches are drawn after every pair, A before B, so later strokes land on top.
 */
#include "paint/paint_canvas.h"

#include <algorithm>

#include "paint/stroke_renderer.h"
#include "render/render_states.h"

// The ring starts empty with room for strokeCapacity; visible_ is reserved to that size so filling
// it never reallocates.
PaintCanvas::PaintCanvas(size_t strokeCapacity, int pointsPerStroke)
    : strokes_(strokeCapacity), pointsPerStroke_(pointsPerStroke) {
  visible_.reserve(strokeCapacity);
}

std::shared_ptr<Stroke> PaintCanvas::newStroke() {
  // Scans oldest first; a revived stroke keeps its slot, so it is painted at that place in the
  // order, not as the newest.
  for (const auto& stroke : strokes_) {
    if (!stroke->alive) {
      stroke->alive = true;
      stroke->clearPoints();
      return stroke;
    }
  }
  auto stroke = std::make_shared<Stroke>(static_cast<size_t>(std::max(pointsPerStroke_, 0)));
  addStroke(stroke);
  return stroke;
}

void PaintCanvas::addStroke(std::shared_ptr<Stroke> stroke) {
  // A null stroke is ignored; on a full ring push_back drops the front, the oldest stroke.
  if (stroke) strokes_.push_back(std::move(stroke));
}

void PaintCanvas::clearStrokes() { strokes_.clear(); }

bool PaintCanvas::isVisible(Stroke& stroke, const StrokeRenderer& camera,
                            const glm::mat4& view) const {
  const std::array<glm::vec3, 8>& corners = stroke.bounds();
  const float z0 = (view * glm::vec4(corners[0], 1.0f)).z;
  const float z7 = (view * glm::vec4(corners[7], 1.0f)).z;
  // Depth is the larger view-space z of corners 0 and 7, stored in the stroke as a side effect of
  // the test.
  stroke.depth = std::max(z0, z7);

  const ViewVolume& volume = camera.viewVolume();
  int left = 0, right = 0, below = 0, above = 0, beyond = 0;
  for (const glm::vec3& corner : corners) {
    const glm::vec4 clip = volume.viewProjection * glm::vec4(corner, 1.0f);
    left += clip.x < -clip.w;
    right += clip.x > clip.w;
    below += clip.y < -clip.w;
    above += clip.y > clip.w;
    beyond += clip.z > volume.farLimit;
  }
  // A stroke is culled only when all eight corners lie beyond the same plane; a box crossing a
  // plane is kept.
  return left < 8 && right < 8 && below < 8 && above < 8 && beyond < 8;
}

void PaintCanvas::paintStrokes(const StrokeRenderer& camera, const glm::mat4& view,
                               double nowMs) {
  visible_.clear();
  dabsPainted_ = 0;
  for (const auto& stroke : strokes_) {
    // Marking dead and empty strokes hidden means visibleSince is set anew when they show again.
    if (!stroke->alive || stroke->pointCount() == 0) {
      stroke->visible = false;
      continue;
    }
    const bool visible = isVisible(*stroke, camera, view);
    if (visible && !stroke->visible) stroke->visibleSince = nowMs;
    stroke->visible = visible;
    if (!visible) continue;
    // From the box's corners, not from `centre` itself: bounds() rewrites
    // the centre only when the points changed, so a centre turned into view
    // space last frame would be turned again.
    const glm::vec3 middle = (stroke->corners[0] + stroke->corners[7]) * 0.5f;
    stroke->centre = glm::vec3(view * glm::vec4(middle, 1.0f));
    visible_.push_back(stroke);
  }

  batchA_.count = 0;
  batchB_.count = 0;
  // Even-numbered visible strokes go to painter A, odd ones to B; 5 strokes give pairs (0,1),
  // (2,3), (4) and three drawBatches calls.
  for (size_t k = 0; k < visible_.size(); k += 2) {
    paintStroke(painterA_, batchA_, *visible_[k], view);
    if (k + 1 < visible_.size()) paintStroke(painterB_, batchB_, *visible_[k + 1], view);
    drawBatches();
  }
}

void PaintCanvas::paintStroke(PaintStrokePainter& painter, StrokeBatch& batch,
                              const Stroke& stroke, const glm::mat4& view) {
  if (!stroke.visible) return;
  painter.rotationOffset = stroke.rotationMul * rotationClock;
  painter.paint(view, stroke, 1.0f);
  for (;;) {
    // An entry is kept even for an empty run; drawBatch skips its draw but still binds the
    // stroke's texture.
    batch.entries[batch.count++] = {painter.vertexCount(), painter.dabCount(),
                                    painter.currentBuffer().get(), &stroke};
    if (painter.vertexCount() > 0) dabsPainted_ += painter.dabCount();
    painter.nextBuffer();
    if (!painter.hasMoreDabs()) return;
    // A long stroke goes on in the next buffer; when every buffer of this
    // painter waits for its draw, the waiting draws go first (batch A
    // before batch B keeps the strokes in order).
    if (batch.count == StrokePainter::bufferCount) drawBatches();
    painter.paintMoreDabs();
  }
}

void PaintCanvas::drawBatches() {
  drawBatch(batchA_);
  drawBatch(batchB_);
}

void PaintCanvas::drawBatch(StrokeBatch& batch) {
  for (int i = 0; i < batch.count; ++i) {
    const StrokeBatch::Entry& entry = batch.entries[i];
    if (entry.stroke->texture) ember::bindTexture(entry.stroke->texture, 0);
    // Each dab is a quad of four vertices and two triangles. A stroke without a texture leaves the
    // last bound one in place.
    if (entry.vertexCount > 0) entry.buffer->draw(2 * entry.dabCount, 4 * entry.dabCount);
  }
  batch.count = 0;
}

void PaintCanvas::write(Serializer::ElementWriter& writer) {
  // Every stroke in the ring is written, dead ones included.
  for (const auto& stroke : strokes_) stroke->write(*writer.createChild("stroke"));
}

void PaintCanvas::read(Serializer::ElementReader& reader) {
  // Emptying the ring first makes every child a new stroke; with more children than capacity the
  // earliest read are dropped.
  clearStrokes();
  while (Serializer::ElementReader* child = reader.nextChild())
    if (child->name() == "stroke") newStroke()->read(*child);
}
