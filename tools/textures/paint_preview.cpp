/*
 * Paints a preview sheet of brush strokes over a copy of the canvas and appends a magnified view
 * of its middle. paintPreview draws positions, sizes, colours and start angles from one seeded
 * Random; wanderingCurve turns each choice into control points, paintStroke walks a Catmull-Rom
 * curve through them in steps of 0.05, and stamp blends a rotated, scaled brush image into the
 * sheet at each step. All draws come from that one generator in a fixed order, so adding or
 * reordering a draw changes every later stroke.
 */
#include "paint_preview.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tile_noise.h"

namespace {

struct Point {
  // Position in pixels and the brush half size wanted at that point.
  float x, y, size;
};

struct Dab {
  // Centre in pixels, half the side of the square the brush covers, and its turn in radians.
  float x, y, halfSize, rotation;
};

// Catmull-Rom through the points, end points repeated.
Point curveAt(const std::vector<Point>& points, float u) {
  int last = static_cast<int>(points.size()) - 1;
  // The integer part of u picks the segment; u equal to the last index stays on the last point
  // with t = 0.
  int i = std::min(static_cast<int>(u), last);
  float t = u - i;
  // Clamping indices repeats the end points: for i = 0, p0 is the same point as p1.
  auto p = [&](int k) { return points[std::clamp(k, 0, last)]; };
  Point p0 = p(i - 1), p1 = p(i), p2 = p(i + 1), p3 = p(i + 2);
  auto blend = [t](float a, float b, float c, float d) {
    // Returns b at t = 0 and c at t = 1, so the curve passes through every control point.
    return 0.5f * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t * t + (3 * b - a - 3 * c + d) * t * t * t);
  };
  // Size is blended linearly between the two middle points, not along the curve.
  return {blend(p0.x, p1.x, p2.x, p3.x), blend(p0.y, p1.y, p2.y, p3.y), p1.size + (p2.size - p1.size) * t};
}

// Lays one dab: the brush turned and scaled around its centre, its white
// tinted by the colour, blended over what is there.
void stamp(Image& target, const Image& brush, const Dab& dab, const Rgba& colour) {
  // The rotated square's corners lie halfSize * sqrt(2) from the centre, so this box covers any
  // rotation; halfSize 10 gives a reach of about 14.1 pixels.
  const float reach = dab.halfSize * 1.4143f;
  const float c = std::cos(dab.rotation), s = std::sin(dab.rotation);
  const float texels = brush.width() * 0.5f;
  int x0 = std::max(0, static_cast<int>(dab.x - reach)), x1 = std::min(target.width() - 1, static_cast<int>(dab.x + reach));
  int y0 = std::max(0, static_cast<int>(dab.y - reach)), y1 = std::min(target.height() - 1, static_cast<int>(dab.y + reach));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      float dx = x + 0.5f - dab.x, dy = y + 0.5f - dab.y;
      // Turns the pixel offset into the brush's own frame and scales it so the brush spans -1..1
      // on both axes.
      float lx = (c * dx + s * dy) / dab.halfSize, ly = (-s * dx + c * dy) / dab.halfSize;
      if (std::fabs(lx) >= 1 || std::fabs(ly) >= 1) continue;
      // Maps -1..1 onto texel coordinates where centres sit at k + 0.5; for a 128 brush, lx = 0
      // reads at 63.5, between texels 63 and 64.
      Rgba texel = brush.sampleClamped((lx + 1) * texels - 0.5f, (ly + 1) * texels - 0.5f);
      // Coverage is the brush alpha times the colour alpha; the target's own alpha is left
      // unchanged.
      float a = texel.a * colour.a;
      Rgba& p = target.at(x, y);
      p.r += (texel.r * colour.r - p.r) * a;
      p.g += (texel.g * colour.g - p.g) * a;
      p.b += (texel.b * colour.b - p.b) * a;
    }
  }
}

// Dabs at u = 0, 0.05, 0.10, ... below the last point, each turned 0.015
// further than the one before.
void paintStroke(Image& target, const Image& brush, const std::vector<Point>& points, const Rgba& colour,
                 float rotationStart) {
  float rotation = rotationStart;
  const float last = static_cast<float>(points.size() - 1);
  // With 5 points last is 4, so k runs 0..79: 80 dabs, 20 per segment, and the dab exactly on the
  // last point is left out.
  for (int k = 0; k * 0.05f < last; ++k) {
    Point p = curveAt(points, k * 0.05f);
    // The turn is added before stamping, so the first dab is already at rotationStart + 0.015.
    rotation += 0.015f;
    stamp(target, brush, {p.x, p.y, p.size, rotation}, colour);
  }
}

// A wandering curve: points a few brush widths apart, swelling in the middle.
std::vector<Point> wanderingCurve(Random& random, float x, float y, float size, int count) {
  std::vector<Point> points;
  float heading = random.range(0, 6.2831853f);
  for (int i = 0; i < count; ++i) {
    // For 5 points, point 0 gets sin(0.1 pi) = 0.31, so 0.69 of the size, and point 2 gets the
    // full size.
    float swell = 0.55f + 0.45f * std::sin(3.1415927f * (i + 0.5f) / count);
    points.push_back({x, y, size * swell});
    heading += random.range(-0.9f, 0.9f);
    // Control points lie 3 to 6 brush sizes apart.
    float step = size * random.range(3.0f, 6.0f);
    x += step * std::cos(heading);
    y += step * std::sin(heading);
  }
  return points;
}

}  // namespace

Image paintPreview(const Image& canvas, const Image& brush) {
  const Rgba palette[] = {
      {0.10f, 0.17f, 0.45f, 0.95f}, {0.74f, 0.16f, 0.09f, 0.90f}, {0.18f, 0.38f, 0.20f, 0.90f},
      {0.30f, 0.18f, 0.10f, 0.85f}, {0.86f, 0.62f, 0.18f, 0.90f}, {0.07f, 0.07f, 0.09f, 0.95f},
  };
  const int colours = sizeof(palette) / sizeof(palette[0]);
  Image sheet = canvas;
  Random random(0xD00D1E);
  // Broad washes first, then middling strokes, then fine lines on top.
  const struct {
    int strokes;
    float minSize, maxSize;
    int points;
  } layers[] = {{6, 30, 46, 5}, {14, 9, 18, 7}, {24, 2.5f, 5, 9}};
  for (const auto& layer : layers) {
    for (int n = 0; n < layer.strokes; ++n) {
      // Strokes start at least 80 pixels from the sides and 60 from the top and bottom, but may
      // wander out; stamp clips them.
      float x = random.range(80, canvas.width() - 80.0f), y = random.range(60, canvas.height() - 60.0f);
      float size = random.range(layer.minSize, layer.maxSize);
      Rgba colour = palette[random.next() % colours];
      float rotationStart = random.range(0, 6.2831853f);
      paintStroke(sheet, brush, wanderingCurve(random, x, y, size, layer.points), colour, rotationStart);
    }
  }

  // Magnify the middle of the sheet below it.
  Image result(sheet.width(), sheet.height() * 2);
  // The magnified window is the middle half of the sheet, starting a quarter in on each axis.
  const float left = sheet.width() / 4.0f, top = sheet.height() / 4.0f;
  for (int y = 0; y < sheet.height(); ++y)
    for (int x = 0; x < sheet.width(); ++x) {
      result.at(x, y) = sheet.at(x, y);
      // Each result pixel moves half a sheet pixel: x = 0 reads at left - 0.25, and x = 1 at left
      // + 0.25.
      result.at(x, y + sheet.height()) = sheet.sampleWrapped(left + (x + 0.5f) / 2 - 0.5f, top + (y + 0.5f) / 2 - 0.5f);
    }
  return result;
}
