// A ring segment drawn as a triangle strip: the spectrum arcs and the
// loading screen's ring.
#pragma once

#include <cstdint>
#include <memory>

#include "render/shape.h"
#include "render/vertex_buffer.h"

namespace ember::graphics {

class Arc : public Shape {
 public:
  // `capacity` vertices at most; the arc is shortened to fit.
  explicit Arc(int capacity);

  // Angles in degrees, 0 pointing along +y and growing toward +x. The end is
  // moved up by whole turns until it is not below the start; when nothing
  // changes the geometry is kept.
  void setAngles(float start, float end);
  // Writes the vertices: one pair per 5 degrees, radius A with v = 0 and
  // radius B with v = 1.
  void rebuild();
  // Rebuilds when dirty, then draws the strip.
  void draw();

  float startAngle() const { return start_; }
  float endAngle() const { return end_; }
  float sweep() const { return sweep_; }
  int vertexCount() const { return vertexCount_; }
  int primitiveCount() const { return primitiveCount_; }
  const std::shared_ptr<ember::VertexBuffer>& vertices() const { return vertices_; }

  // Set directly by the owner, who sets dirty when they change.
  bool dirty = true;
  float centreX = 0, centreY = 0;
  float radiusB = 0, radiusA = 0;
  uint32_t colourB = 0xFF000000;
  uint32_t colourA = 0xFF000000;

 private:
  float sweep_ = 0;
  float start_ = 0;
  float end_ = 0;
  std::shared_ptr<ember::VertexBuffer> vertices_;
  int vertexCount_ = 0;
  int primitiveCount_ = 0;
};

}  // namespace ember::graphics
