#include "lettering.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace {

// Distance of p from the line through a and b, in the picture plane.
float offLine(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
  const glm::vec2 along(b.x - a.x, b.y - a.y);
  const glm::vec2 to(p.x - a.x, p.y - a.y);
  const float length = glm::length(along);
  if (length == 0) return glm::length(to);
  return std::fabs(along.x * to.y - along.y * to.x) / length;
}

// Keeps the points that shape the run (its corners and bends) and drops
// those that lie within `tolerance` of the line through their neighbours
// (Douglas-Peucker).
void simplify(const std::vector<glm::vec3>& points, size_t first, size_t last, float tolerance,
              std::vector<glm::vec3>& kept) {
  float farthest = 0;
  size_t split = first;
  for (size_t i = first + 1; i < last; ++i) {
    const float d = offLine(points[i], points[first], points[last]);
    if (d > farthest) {
      farthest = d;
      split = i;
    }
  }
  if (farthest > tolerance) {
    simplify(points, first, split, tolerance, kept);
    simplify(points, split, last, tolerance, kept);
  } else {
    kept.push_back(points[last]);
  }
}

}  // namespace

void paintLettering(StrokeObject& target, StrokeFont& font, const std::string& text,
                    const glm::vec3& pen, float scale, const BrushStyle& style, ArtRandom& random) {
  StrokeObject written;
  font.writeText(pen, text, written, scale);
  // A glyph's points lie a grid cell apart; under half a cell is finer than
  // the brush.
  const float tolerance = 0.0045f * scale;
  for (const auto& stroke : written.displayStrokes()) {
    const size_t count = stroke->pointCount();
    if (count < 2) continue;
    std::vector<glm::vec3> points;
    for (size_t i = 0; i < count; ++i)
      points.emplace_back(stroke->pointAt(i).x, stroke->pointAt(i).y, stroke->pointAt(i).z);
    std::vector<glm::vec3> kept = {points.front()};
    simplify(points, 0, count - 1, tolerance, kept);
    paintStroke(target, kept, style, random);
  }
}

float letteringWidth(const StrokeFont& font, const std::string& text, float scale) {
  return scale * (font.advance(text) - StrokeFont::letterSpacing);
}
