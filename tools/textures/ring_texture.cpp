#include <algorithm>
#include <cmath>

#include "textures.h"
#include "tile_noise.h"

namespace {

// A soft bright line a little inside an edge; t is the distance from that
// edge across the ring (0 .. 1).
float edgeLine(float t) {
  float d = (t - 0.11f) / 0.055f;
  return std::exp(-0.5f * d * d) * smoothStep(0.0f, 0.07f, t);
}

}  // namespace

Image makeRingTexture(int width, int height) {
  Image image(width, height, {1, 1, 1, 0});
  for (int y = 0; y < height; ++y) {
    // The first and last rows are the edges themselves.
    float v = static_cast<float>(y) / (height - 1);
    // Both edges fade to nothing so the ring has no hard rim.
    float rim = smoothStep(0.0f, 0.05f, v) * smoothStep(1.0f, 0.95f, v);
    float lines = std::max(edgeLine(v), edgeLine(1 - v));
    for (int x = 0; x < width; ++x) {
      float u = (x + 0.5f) / width;
      // Brushed along the ring: streaks long in u and narrow in v.
      float streak = tileFractal(u, v * 0.25f, 4, 16, 3, 0.5f, 91);
      float middle = 0.24f * (1 + 1.6f * streak);
      float border = 0.9f * (1 + 0.2f * streak);
      float alpha = (middle + (border - middle) * lines) * rim;
      image.at(x, y).a = std::clamp(alpha, 0.0f, 1.0f);
    }
  }
  return image;
}
