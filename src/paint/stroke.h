// A stroke: a run of points on a fixed ring, plus the per-stroke parameters
// the painter needs to lay brush dabs along the curve through them. Strokes
// are shared (std::shared_ptr) between their producers and the canvases.
#pragma once

#include <array>
#include <boost/circular_buffer.hpp>
#include <cstddef>
#include <glm/vec3.hpp>

#include "paint/stroke_point.h"
#include "paint/texture_ref.h"
#include "serializer/serializable.h"

class Stroke : public Serializer::Serializable {
 public:
  // The ring of points is allocated here once and never grows.
  explicit Stroke(size_t capacity = 64);
  // Copies are deep: a new ring of the same capacity with the same points.
  Stroke(const Stroke&) = default;
  Stroke& operator=(const Stroke&) = default;

  // Pushes the point (a full ring drops its oldest point), then multiplies
  // the newest point's size by `scale`.
  void appendPoint(const StrokePoint& point);
  void clearPoints();
  size_t pointCount() const { return points_.size(); }
  size_t capacity() const { return points_.capacity(); }
  // 0 is the oldest point.
  const StrokePoint& pointAt(size_t i) const { return points_[i]; }
  // Changes through this reference do not mark the bounds dirty.
  StrokePoint& pointAt(size_t i) { return points_[i]; }

  // The stroke at fractional point index u (clamped to 0 .. count - 1):
  // Catmull-Rom through the points for position and size, colour linear
  // between the two middle points. An empty stroke gives a default point.
  StrokePoint sample(float u) const;

  // The eight corners of the points' box (bit 2 of the index picks x max,
  // bit 1 y max, bit 0 z max); recomputed, with `centre`, when the points
  // changed since the last call. Unchanged for a stroke without points.
  const std::array<glm::vec3, 8>& bounds();

  // One child "p" per point, oldest first.
  void write(Serializer::ElementWriter& writer) override;
  // Replaces the points with the "p" children of the element.
  void read(Serializer::ElementReader& reader) override;

  double visibleSince = 0;
  bool visible = false;
  bool alive = true;
  bool boundsDirty = false;
  float depth = 0;
  TextureRef texture;
  float dabStep = 0.05f;
  float rotationMul = 1.0f;
  float rotationStart = 0.0f;
  float rotationStep = 0.015f;
  float scale = 1.0f;
  std::array<glm::vec3, 8> corners{};
  glm::vec3 centre{0.0f};

 private:
  boost::circular_buffer<StrokePoint> points_;
};
