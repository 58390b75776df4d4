// Lays a stroke down as brush dabs: one dab every `dabStep` of the point
// index along the Catmull-Rom curve through the points, each a square
// around its view-space centre that the paint effect turns and projects.
#pragma once

#include <glm/mat4x4.hpp>

#include "paint/stroke.h"
#include "paint/stroke_painter.h"

class PaintStrokePainter : public StrokePainter {
 public:
  PaintStrokePainter();

  // Writes the stroke's dabs into the current buffer from vertex 0 and sets
  // the vertex and dab counts; a stroke without points leaves the counts as
  // they were. One buffer takes at most maxDabsPerDraw dabs: when more
  // remain, hasMoreDabs() says so and paintMoreDabs() writes the next run
  // (into the buffer then current). The stroke must live until its last run
  // is written.
  void paint(const glm::mat4& view, const Stroke& stroke, float sizeFactor);
  bool hasMoreDabs() const { return stroke_ != nullptr; }
  void paintMoreDabs();

 private:
  void writeRun();

  // Where the stroke being painted stands between runs.
  const Stroke* stroke_ = nullptr;
  glm::mat4 view_{1.0f};
  float sizeFactor_ = 1;
  float u_ = 0;
  float rotation_ = 0;
};
