#include <algorithm>
#include <cmath>
#include <vector>

#include "textures.h"
#include "tile_noise.h"

namespace {

// One hair of the brush, in dab coordinates (-1 .. 1 both ways); it lies
// along x at height y.
struct Bristle {
  float y;          // centre line
  float width;      // spread of its trace across
  float strength;   // how much paint it carries
  float start, end; // where its trace begins and ends along x
  uint32_t seed;    // its own skips and wobble
};

constexpr int kBristles = 56;
// Half height of the bundle and half length of the trace, in dab units.
constexpr float kBundle = 0.84f;
constexpr float kTrace = 0.90f;

std::vector<Bristle> makeBristles() {
  Random random(0xB215);
  std::vector<Bristle> bristles;
  for (int k = 0; k < kBristles; ++k) {
    Bristle b;
    b.y = -kBundle + 2 * kBundle * (k + random.range(0.15f, 0.85f)) / kBristles;
    b.width = random.range(0.009f, 0.018f);
    // Hairs cling together in clumps; between clumps the paint runs thin.
    float clump = smoothStep(-0.25f, 0.2f, tileGradientNoise(b.y * 4 + 8, 0.5f, 64, 64, 0xC1));
    b.strength = (0.3f + 0.7f * clump) * random.range(0.6f, 1.0f);
    // The bundle is round: hairs near its top and bottom leave shorter traces.
    float reach = kTrace * std::sqrt(std::max(0.0f, 1 - (b.y / kBundle) * (b.y / kBundle) * 0.6f));
    b.start = -reach * random.range(0.75f, 1.0f);
    b.end = reach * random.range(0.8f, 1.0f);
    b.seed = static_cast<uint32_t>(random.next());
    bristles.push_back(b);
  }
  return bristles;
}

// How strongly bristle b covers the point (x, y).
float bristleCover(const Bristle& b, float x, float y) {
  if (x <= b.start || x >= b.end) return 0;
  float centre = b.y + 0.012f * tileGradientNoise(x * 3 + 8, 0.5f, 64, 64, b.seed);
  float across = (y - centre) / b.width;
  float profile = std::exp(-0.5f * across * across);
  // Paint runs out in places along the hair, and each end thins out.
  float skip = std::clamp(0.75f + 2.0f * tileGradientNoise(x * 3 + 8, 1.5f, 64, 64, b.seed + 1), 0.0f, 1.0f);
  float ends = smoothStep(b.start, b.start + 0.12f, x) * smoothStep(b.end, b.end - 0.08f, x);
  return b.strength * profile * skip * ends;
}

}  // namespace

Image makeBrushDab(int size) {
  const std::vector<Bristle> bristles = makeBristles();
  Image image(size, size, {1, 1, 1, 0});
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      float x = (px + 0.5f) / size * 2 - 1;
      float y = (py + 0.5f) / size * 2 - 1;
      // Hairs overlap like layers of thin paint, never above full cover.
      float bare = 1;
      for (const Bristle& b : bristles) bare *= 1 - bristleCover(b, x, y);
      float paint = 1 - bare;
      // A ragged outline around the bundle softens what the hairs leave.
      float angle = std::atan2(y, x);
      float ragged = 1 + 0.12f * tileGradientNoise(angle * 2.5464791f + 16, 0.5f, 16, 16, 77);
      float radius = std::pow(std::pow(std::fabs(x) / 0.94f, 2.6f) + std::pow(std::fabs(y) / 0.9f, 2.6f),
                              1 / 2.6f) / ragged;
      float outline = smoothStep(1.0f, 0.85f, radius);
      // Whatever the noise does, the border of the picture stays clear.
      float border = smoothStep(1.0f, 0.94f, std::fabs(x)) * smoothStep(1.0f, 0.94f, std::fabs(y));
      image.at(px, py).a = paint * outline * border;
    }
  }
  return image;
}
