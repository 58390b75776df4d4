#include "brush.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>

namespace {

constexpr float kPi = 3.14159265f;

// The painter's step from one dab to the next is 1/20 of a point.
constexpr float kDabsPerPoint = 20;

float channel(uint32_t colour, int shift) { return static_cast<float>((colour >> shift) & 0xFF); }

uint32_t scaledValue(uint32_t colour, float factor) {
  uint32_t result = colour & 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const float value = std::clamp(channel(colour, shift) * factor, 0.0f, 255.0f);
    result |= static_cast<uint32_t>(value) << shift;
  }
  return result;
}

// The tangent's angle in the picture plane.
float angleOf(const glm::vec3& from, const glm::vec3& to) {
  return std::atan2(to.y - from.y, to.x - from.x);
}

// A hump: `startTaper` at t = 0, 1 from t = 0.3 to 0.7, `endTaper` at t = 1.
float taperAt(float t, const BrushStyle& style) {
  auto smooth = [](float x) { return x * x * (3 - 2 * x); };
  if (t < 0.3f) return style.startTaper + (1 - style.startTaper) * smooth(t / 0.3f);
  if (t > 0.7f) return 1 + (style.endTaper - 1) * smooth((t - 0.7f) / 0.3f);
  return 1;
}

// Dabs along `pointCount` points at `dabStep`, counted as the painter
// steps: u accumulates in single precision.
int dabsAlong(size_t pointCount, float dabStep) {
  if (pointCount < 2) return 0;
  const float last = static_cast<float>(pointCount - 1);
  int dabs = 0;
  float u = 0;
  for (;;) {
    ++dabs;
    const float next = u + dabStep;
    if (!(next > u && next < last)) return dabs;
    u = next;
  }
}

}  // namespace

uint32_t mixColour(uint32_t a, uint32_t b, float t) {
  uint32_t result = 0;
  for (int shift = 0; shift <= 24; shift += 8) {
    const float value = channel(a, shift) * (1 - t) + channel(b, shift) * t;
    result |= static_cast<uint32_t>(std::clamp(value + 0.5f, 0.0f, 255.0f)) << shift;
  }
  return result;
}

uint32_t withAlpha(uint32_t colour, uint32_t alpha) {
  return (colour & 0x00FFFFFFu) | (alpha << 24);
}

std::shared_ptr<Stroke> paintStroke(StrokeObject& target, std::vector<glm::vec3> points,
                                    const BrushStyle& style, ArtRandom& random) {
  for (glm::vec3& point : points) {
    point.x += random.jitter(style.jitter);
    point.y += random.jitter(style.jitter);
  }
  const float value = 1 + random.jitter(style.valueJitter);
  const uint32_t start = scaledValue(style.colour, value);
  const uint32_t end = scaledValue(style.endColour ? style.endColour : style.colour, value);

  // The stroke as drawn, through the given points.
  Stroke drawn(points.size());
  const size_t given = points.size();
  for (size_t i = 0; i < given; ++i) {
    const float t = given > 1 ? static_cast<float>(i) / static_cast<float>(given - 1) : 0;
    StrokePoint point;
    point.x = points[i].x;
    point.y = points[i].y;
    point.z = points[i].z;
    point.colour = mixColour(start, end, t);
    point.size = style.size * taperAt(t, style);
    drawn.appendPoint(point);
  }

  std::shared_ptr<Stroke> stroke = target.newStroke();
  for (size_t i = 0; i + 1 < given; ++i) {
    const StrokePoint& a = drawn.pointAt(i);
    const StrokePoint& b = drawn.pointAt(i + 1);
    const float length = glm::length(glm::vec3(b.x - a.x, b.y - a.y, b.z - a.z));
    const float step = kDabsPerPoint * style.gapLimit * 0.5f * (a.size + b.size);
    const int pieces = step > 0 ? std::max(1, static_cast<int>(std::ceil(length / step))) : 1;
    for (int k = 0; k < pieces; ++k)
      stroke->appendPoint(
          drawn.sample(static_cast<float>(i) + static_cast<float>(k) / static_cast<float>(pieces)));
  }
  stroke->appendPoint(drawn.pointAt(given - 1));
  const size_t count = stroke->pointCount();
  if (count == stroke->capacity()) throw std::runtime_error("a stroke too long for its dab size");
  points.clear();
  for (size_t i = 0; i < count; ++i)
    points.emplace_back(stroke->pointAt(i).x, stroke->pointAt(i).y, stroke->pointAt(i).z);

  const int dabs = std::max(1, dabsAlong(count, stroke->dabStep));
  stroke->rotationMul = style.rotationMul;
  if (style.spin != 0 || count < 2) {
    stroke->rotationStep = style.spin;
    stroke->rotationStart = random.range(0, 2 * kPi);
  } else {
    // The bristles turn evenly from the first tangent to the last.
    const float first = angleOf(points[0], points[1]) + style.lay;
    float turn = angleOf(points[count - 2], points[count - 1]) + style.lay - first;
    while (turn > kPi) turn -= 2 * kPi;
    while (turn < -kPi) turn += 2 * kPi;
    stroke->rotationStep = turn / static_cast<float>(dabs);
    stroke->rotationStart = first - stroke->rotationStep;  // the first dab adds one step
  }
  return stroke;
}

int dabsOf(const Stroke& stroke) { return dabsAlong(stroke.pointCount(), stroke.dabStep); }

int dabsOf(const StrokeObject& object) {
  int dabs = 0;
  for (const auto& stroke : object.displayStrokes()) dabs += dabsOf(*stroke);
  return dabs;
}
