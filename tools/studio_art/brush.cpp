/*
 * Turns a few control points and a BrushStyle into a Stroke on a StrokeObject. paintStroke jitters
 * the points and shifts the colour's value once for the whole stroke. It then builds a temporary
 * stroke through the given points, with colours blended from start to end and sizes shaped by
 * taperAt. Next it resamples that curve into a stroke taken from the target, adding points
 * wherever neighbours lie too far apart for gapLimit. Last it sets the dab rotation: either a
 * random start with a fixed spin, or an even turn from the first tangent to the last, spread over
 * the dabs that dabsAlong counts.
 */
#include "brush.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>

#include "shapes.h"

namespace {

// In ARGB, shift 24 reads alpha, 16 red, 8 green and 0 blue.
float channel(uint32_t colour, int shift) { return static_cast<float>((colour >> shift) & 0xFF); }

uint32_t scaledValue(uint32_t colour, float factor) {
  // Alpha is kept unchanged. Only the three colour channels are scaled, clamped to 0..255 and
  // truncated: with factor 1.04, a channel of 200 becomes 208 and 250 becomes 255.
  uint32_t result = colour & 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const float value = std::clamp(channel(colour, shift) * factor, 0.0f, 255.0f);
    result |= static_cast<uint32_t>(value) << shift;
  }
  return result;
}

// A hump: `startTaper` at t = 0, 1 from t = 0.3 to 0.7, `endTaper` at t = 1.
float taperAt(float t, const BrushStyle& style) {
  // Smoothstep: 0 at x = 0 and 1 at x = 1, flat at both ends. For t = 0.15 and startTaper 0.6 this
  // gives smooth(0.5) = 0.5, so the size factor is 0.8.
  auto smooth = [](float x) { return x * x * (3 - 2 * x); };
  if (t < 0.3f) return style.startTaper + (1 - style.startTaper) * smooth(t / 0.3f);
  if (t > 0.7f) return 1 + (style.endTaper - 1) * smooth((t - 0.7f) / 0.3f);
  return 1;
}

// Dabs along `pointCount` points at `dabStep`, counted as the painter
// steps: u accumulates in single precision.
int dabsAlong(size_t pointCount, float dabStep) {
  // Fewer than two points leave no span to lay dabs on.
  if (pointCount < 2) return 0;
  const float last = static_cast<float>(pointCount - 1);
  int dabs = 0;
  float u = 0;
  for (;;) {
    ++dabs;
    const float next = u + dabStep;
    // Stops once the next step reaches the last index. It also stops when adding dabStep no longer
    // changes u in float, which keeps the loop finite. With 3 points and step 0.5, dabs fall at 0,
    // 0.5, 1 and 1.5, so the count is 4.
    if (!(next > u && next < last)) return dabs;
    u = next;
  }
}

}  // namespace

uint32_t mixColour(uint32_t a, uint32_t b, float t) {
  uint32_t result = 0;
  for (int shift = 0; shift <= 24; shift += 8) {
    const float value = channel(a, shift) * (1 - t) + channel(b, shift) * t;
    // All four channels, alpha included, are blended linearly and rounded by the +0.5: 0 and 255
    // at t = 0.5 give 128.
    result |= static_cast<uint32_t>(std::clamp(value + 0.5f, 0.0f, 255.0f)) << shift;
  }
  return result;
}

uint32_t withAlpha(uint32_t colour, uint32_t alpha) {
  // Only the low 8 bits of `alpha` survive the shift into the top byte.
  return (colour & 0x00FFFFFFu) | (alpha << 24);
}

std::shared_ptr<Stroke> paintStroke(StrokeObject& target, std::vector<glm::vec3> points,
                                    const BrushStyle& style, ArtRandom& random) {
  // Throws before anything is added to `target`.
  if (points.size() < 2) throw std::invalid_argument("a stroke needs two points");
  for (glm::vec3& point : points) {
    point.x += random.jitter(style.jitter);
    point.y += random.jitter(style.jitter);
  }
  // One factor per stroke, so both end colours are darkened or lightened together.
  const float value = 1 + random.jitter(style.valueJitter);
  const uint32_t start = scaledValue(style.colour, value);
  // An endColour of 0 means "none", so the start colour is reused at the end.
  const uint32_t end = scaledValue(style.endColour ? style.endColour : style.colour, value);

  // The stroke as meant, through the given points.
  const size_t given = points.size();
  Stroke meant(given);
  for (size_t i = 0; i < given; ++i) {
    // t follows the point index, not the arc length, so colour and taper change evenly per given
    // point.
    const float t = static_cast<float>(i) / static_cast<float>(given - 1);
    StrokePoint point;
    point.x = points[i].x;
    point.y = points[i].y;
    point.z = points[i].z;
    point.colour = mixColour(start, end, t);
    point.size = style.size * taperAt(t, style);
    meant.appendPoint(point);
  }

  // The same curve with more points where dabs would fall too far apart.
  std::shared_ptr<Stroke> stroke = target.newStroke();
  const float dabsPerPoint = 1 / stroke->dabStep;
  for (size_t i = 0; i + 1 < given; ++i) {
    const StrokePoint& a = meant.pointAt(i);
    const StrokePoint& b = meant.pointAt(i + 1);
    const float length = glm::length(glm::vec3(b.x - a.x, b.y - a.y, b.z - a.z));
    // A segment of length L gets about dabsPerPoint dabs, so the spacing stays within gapLimit
    // half-widths while L is at most reach. With dabStep 0.05, gapLimit 1.3 and both sizes 0.02,
    // reach is 0.52, and a 1.2-long segment is cut into ceil(2.31) = 3 pieces.
    const float reach = dabsPerPoint * style.gapLimit * 0.5f * (a.size + b.size);
    // gapLimit 0 makes reach 0, which keeps one piece per segment, so dabs spread as far as the
    // path allows.
    const int pieces = reach > 0 ? std::max(1, static_cast<int>(std::ceil(length / reach))) : 1;
    for (int k = 0; k < pieces; ++k)
      stroke->appendPoint(
          meant.sample(static_cast<float>(i) + static_cast<float>(k) / static_cast<float>(pieces)));
  }
  // Each segment contributes only its start and inner samples, so the final point is appended once
  // here.
  stroke->appendPoint(meant.pointAt(given - 1));
  const size_t count = stroke->pointCount();
  // A stroke that fills its whole capacity is rejected.
  if (count == stroke->capacity()) throw std::runtime_error("a stroke too long for its dab size");

  stroke->rotationMul = style.rotationMul;
  // With spin set, the rotation starts at a random angle in 0..2π and no tangents are needed.
  if (style.spin != 0) {
    stroke->rotationStep = style.spin;
    stroke->rotationStart = random.range(0, 2 * kPi);
    return stroke;
  }
  // The bristles turn evenly from the first tangent to the last.
  auto tangent = [&](size_t i) {
    const StrokePoint& from = stroke->pointAt(i);
    const StrokePoint& to = stroke->pointAt(i + 1);
    return std::atan2(to.y - from.y, to.x - from.x) + style.lay;
  };
  const float first = tangent(0);
  // Wrapped into -π..π so the bristles turn the short way: from 170° to -170° the raw -340°
  // becomes +20°.
  float turn = tangent(count - 2) - first;
  while (turn > kPi) turn -= 2 * kPi;
  while (turn < -kPi) turn += 2 * kPi;
  stroke->rotationStep = turn / static_cast<float>(dabsOf(*stroke));
  stroke->rotationStart = first - stroke->rotationStep;  // the first dab adds one step
  return stroke;
}

// Applies the painter's stepping to the resampled stroke, whose point count sets the span.
int dabsOf(const Stroke& stroke) { return dabsAlong(stroke.pointCount(), stroke.dabStep); }

int dabsOf(const StrokeObject& object) {
  int dabs = 0;
  // Sums over the displayed strokes only.
  for (const auto& stroke : object.displayStrokes()) dabs += dabsOf(*stroke);
  return dabs;
}
