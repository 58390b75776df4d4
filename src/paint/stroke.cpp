/*
 * Keeps a stroke's points on a fixed-capacity ring and derives from them a smoothed sample, a
 * cached bounding box and a serialized form. appendPoint and clearPoints set boundsDirty, and
 * bounds recomputes the corners and centre only while it is set. read refills the ring through
 * clearPoints and appendPoint, so loaded sizes are multiplied by the stroke's current scale.
 */
#include "paint/stroke.h"

#include <algorithm>
#include <glm/common.hpp>

#include "timeline/colour_blend.h"

namespace {

// Children may come in any order. Unknown names are skipped, and missing ones keep the StrokePoint
// defaults.
StrokePoint readPoint(Serializer::ElementReader& element) {
  StrokePoint point;
  while (Serializer::ElementReader* child = element.nextChild()) {
    const std::string& name = child->name();
    if (name == "x")
      child->readReal(&point.x);
    else if (name == "y")
      child->readReal(&point.y);
    else if (name == "z")
      child->readReal(&point.z);
    else if (name == "c")
      child->readColour(&point.colour);
    else if (name == "s")
      child->readReal(&point.size);
    else if (name == "t")
      child->readReal(&point.time);
  }
  return point;
}

}  // namespace

Stroke::Stroke(size_t capacity) : points_(capacity) {}

void Stroke::appendPoint(const StrokePoint& point) {
  boundsDirty = true;
  // A zero-capacity ring takes no points, though the box is still marked dirty.
  if (points_.capacity() == 0) return;
  points_.push_back(point);
  points_.back().size *= scale;
}

void Stroke::clearPoints() {
  points_.clear();
  boundsDirty = true;
}

StrokePoint Stroke::sample(float u) const {
  const size_t n = points_.size();
  if (n == 0) return StrokePoint{};
  u = std::clamp(u, 0.0f, static_cast<float>(n - 1));
  const size_t i = static_cast<size_t>(u);
  const float f = u - static_cast<float>(i);

  // Neighbours clamp at the ends, repeating the first or last point. Example: n = 5 and u = 2.5
  // give i = 2 and f = 0.5, so points 1..4 get weights -0.0625, 0.5625, 0.5625 and -0.0625, which
  // sum to 1. At f = 0 the weight of pb is 1, so each whole u lands exactly on its point.
  const StrokePoint& pa = points_[i > 0 ? i - 1 : 0];
  const StrokePoint& pb = points_[i];
  const size_t c = std::min(i + 1, n - 1);
  const StrokePoint& pc = points_[c];
  const StrokePoint& pd = points_[std::min(c + 1, n - 1)];

  const float f2 = f * f;
  const float f3 = f2 * f;
  const float wa = 0.5f * (2 * f2 - f3 - f);
  const float wb = 0.5f * (3 * f3 - 5 * f2 + 2);
  const float wc = 0.5f * (f + 4 * f2 - 3 * f3);
  const float wd = 0.5f * (f3 - f2);

  StrokePoint s;
  s.x = wa * pa.x + wb * pb.x + wc * pc.x + wd * pd.x;
  s.y = wa * pa.y + wb * pb.y + wc * pc.y + wd * pd.y;
  s.z = wa * pa.z + wb * pb.z + wc * pc.z + wd * pd.z;
  s.size = wa * pa.size + wb * pb.size + wc * pc.size + wd * pd.size;
  // Equal colours stay exactly as they are (the float mix may land a hair
  // below a whole byte and truncate to one less); most strokes have one
  // colour, which also spares the mix.
  s.colour = pb.colour == pc.colour ? pb.colour : blendColours(pb.colour, pc.colour, f);
  s.time = 0;
  return s;
}

const std::array<glm::vec3, 8>& Stroke::bounds() {
  // An empty stroke keeps its dirty flag and its old corners and centre.
  if (!boundsDirty || points_.empty()) return corners;
  glm::vec3 low(points_[0].x, points_[0].y, points_[0].z);
  glm::vec3 high = low;
  for (const StrokePoint& p : points_) {
    const glm::vec3 v(p.x, p.y, p.z);
    low = glm::min(low, v);
    high = glm::max(high, v);
  }
  // Example: k = 5 (binary 101) takes high x, low y and high z.
  for (int k = 0; k < 8; ++k)
    corners[k] = glm::vec3(k & 4 ? high.x : low.x, k & 2 ? high.y : low.y, k & 1 ? high.z : low.z);
  centre = (low + high) * 0.5f;
  boundsDirty = false;
  return corners;
}

void Stroke::write(Serializer::ElementWriter& writer) {
  for (const StrokePoint& p : points_) {
    Serializer::ElementWriter* point = writer.createChild("p");
    point->createChild("x")->writeReal(p.x);
    point->createChild("y")->writeReal(p.y);
    point->createChild("z")->writeReal(p.z);
    point->createChild("c")->writeColour(p.colour);
    point->createChild("s")->writeReal(p.size);
    point->createChild("t")->writeReal(p.time);
  }
}

void Stroke::read(Serializer::ElementReader& reader) {
  clearPoints();
  while (Serializer::ElementReader* child = reader.nextChild())
    if (child->name() == "p") appendPoint(readPoint(*child));
}
