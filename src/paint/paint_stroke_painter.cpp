/*
 * Turns a stroke into dabs run by run: paint sets the stroke and view, and writeRun fills the
 * current buffer with up to maxDabsPerDraw dabs, keeping u and rotation so paintMoreDabs resumes
 * where the last run stopped.
 */
#include "paint/paint_stroke_painter.h"

#include <cstring>

#include "platform/debug_print.h"

PaintStrokePainter::PaintStrokePainter() { debugPrint("Creating painter object.\n"); }

void PaintStrokePainter::paint(const glm::mat4& view, const Stroke& stroke, float sizeFactor) {
  // Cleared first so hasMoreDabs is false after any early return; a one-point stroke ends with
  // zero counts.
  stroke_ = nullptr;
  if (stroke.pointCount() == 0) return;
  vertexCount_ = 0;
  dabCount_ = 0;
  if (stroke.pointCount() < 2) return;
  fitToBrush(stroke.texture.get());
  stroke_ = &stroke;
  view_ = view;
  sizeFactor_ = sizeFactor;
  u_ = 0;
  rotation_ = stroke.rotationStart + rotationOffset;
  writeRun();
}

void PaintStrokePainter::paintMoreDabs() {
  vertexCount_ = 0;
  dabCount_ = 0;
  if (stroke_) writeRun();
}

void PaintStrokePainter::writeRun() {
  const Stroke& stroke = *stroke_;
  const float last = static_cast<float>(stroke.pointCount() - 1);
  uint8_t* out = currentBuffer()->vertexData();
  int dabs = 0;
  bool more = true;
  while (more && dabs < maxDabsPerDraw) {
    const StrokePoint s = stroke.sample(u_);
    // Rotation steps before each dab is written, so even the first dab is turned by rotationStep.
    rotation_ += stroke.rotationStep;
    const glm::vec4 centre = view_ * glm::vec4(s.x, s.y, s.z, 1.0f);
    const float size = s.size * sizeFactor_;
    for (PaintVertex& corner : template_) {
      corner.centreX = centre.x;
      corner.centreY = centre.y;
      corner.centreZ = centre.z;
      corner.colour = s.colour;
      corner.size = size;
      corner.rotation = rotation_;
    }
    std::memcpy(out, template_.data(), sizeof template_);
    out += sizeof template_;
    ++dabs;
    // A step that does not move u on (zero, negative, not a number, or too
    // small for u's precision) would never reach the end: the stroke ends.
    const float next = u_ + stroke.dabStep;
    // u runs from 0 to just below the last index: 5 points with dabStep 0.5 give dabs at 0, 0.5,
    // ... 3.5, eight in all.
    more = next > u_ && next < last;
    u_ = next;
  }
  if (!more) stroke_ = nullptr;
  dabCount_ = dabs;
  vertexCount_ = dabs * 4;
  currentBuffer()->markDirty();
}
