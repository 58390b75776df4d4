#include <algorithm>
#include <cmath>
#include <vector>

#include "textures.h"
#include "tile_noise.h"

namespace {

constexpr float kPi = 3.14159265f;

// Threads across the width; the height gets threads at the same spacing.
// Both counts must be whole and even so that the over-under pattern repeats
// across the edges (1024 x 512 gives 160 x 80).
constexpr int kThreadsAcross = 160;

// Height up to which the priming fills the hollows of the weave.
constexpr float kPrimingLevel = 0.32f;

// Warm off-white of the priming.
constexpr Rgba kGround{0.945f, 0.905f, 0.825f, 1};

// A field of heights and brightness factors over the picture, wrapping.
struct Field {
  Field(int w, int h) : width(w), height(h), values(static_cast<size_t>(w) * h) {}
  float& at(int x, int y) { return values[static_cast<size_t>(y) * width + x]; }
  float wrapped(int x, int y) const {
    x = (x % width + width) % width;
    y = (y % height + height) % height;
    return values[static_cast<size_t>(y) * width + x];
  }
  int width, height;
  std::vector<float> values;
};

// The threads of one direction: each is a rounded ridge whose thickness and
// shade change along it, rising where it passes over a crossing thread.
class ThreadSet {
 public:
  ThreadSet(int count, int cellsAlong, uint32_t seed) : count_(count), cellsAlong_(cellsAlong), seed_(seed) {}

  // Height and shade of the highest of the threads near `across` (in thread
  // units) at `along` (0 .. 1 along the threads), where `crossing` is the
  // position in thread units along them.
  void top(float across, float along, float crossing, bool risesOnEven, float& height, float& shade) const {
    int nearest = static_cast<int>(std::floor(across));
    for (int k = nearest - 1; k <= nearest + 1; ++k) {
      int index = (k % count_ + count_) % count_;
      float thickness = 1.12f + 0.35f * tileGradientNoise(along * cellsAlong_, index + 0.5f, cellsAlong_, count_, seed_);
      float d = (across - k - 0.5f) * 2 / thickness;
      if (d * d >= 1) continue;
      // Over one, under one: thread k is on top at crossing m when k + m is
      // even for one direction and odd for the other.
      float rise = std::cos(kPi * (crossing - 0.5f - k)) * (risesOnEven ? 1 : -1);
      float h = std::sqrt(1 - d * d) * (0.55f + 0.4f * rise);
      if (h > height) {
        height = h;
        shade = 0.03f * tileGradientNoise(along * cellsAlong_ / 4, index + 0.5f, cellsAlong_ / 4, count_, seed_ + 1) +
                0.02f * (unitFloat(hashPoint(index, 0, seed_ + 2)) - 0.5f);
      }
    }
  }

 private:
  int count_;
  int cellsAlong_;
  uint32_t seed_;
};

// The weave: heights in about [0, 1] and a brightness factor per pixel.
void weave(Field& heightField, Field& tone) {
  const int w = heightField.width, h = heightField.height;
  const float spacing = static_cast<float>(w) / kThreadsAcross;
  const int threadsDown = static_cast<int>(std::lround(h / spacing));
  const ThreadSet vertical(kThreadsAcross, 24, 21);
  const ThreadSet horizontal(threadsDown, 48, 31);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
      // Threads wander a little sideways.
      float tx = (x + 1.2f * tileFractal(u, v, 8, 4, 3, 0.5f, 11) * spacing) / spacing;
      float ty = (y + 1.2f * tileFractal(u, v, 8, 4, 3, 0.5f, 12) * spacing) / spacing;
      // The priming settles in the hollows and levels them.
      float height = kPrimingLevel, shade = 0;
      vertical.top(tx, v, ty, true, height, shade);
      horizontal.top(ty, u, tx, false, height, shade);
      heightField.at(x, y) = height;
      tone.at(x, y) = 1 + shade;
    }
  }
}

// The priming fills the gaps and rounds everything off: a wrapping blur.
Field prime(const Field& source, int radius) {
  Field blurred(source.width, source.height);
  Field result(source.width, source.height);
  const float taps = 2.0f * radius + 1;
  for (int y = 0; y < source.height; ++y)
    for (int x = 0; x < source.width; ++x) {
      float sum = 0;
      for (int k = -radius; k <= radius; ++k) sum += source.wrapped(x + k, y);
      blurred.at(x, y) = sum / taps;
    }
  for (int y = 0; y < source.height; ++y)
    for (int x = 0; x < source.width; ++x) {
      float sum = 0;
      for (int k = -radius; k <= radius; ++k) sum += blurred.wrapped(x, y + k);
      result.at(x, y) = sum / taps;
    }
  return result;
}

// The priming was brushed on: thicker in some places, where it buries the
// weave, and with faint streaks of the wide brush that laid it.
void coat(Field& heightField) {
  const int w = heightField.width, h = heightField.height;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
      float thickness = smoothStep(-0.2f, 0.3f, tileFractal(u, v, 4, 2, 4, 0.5f, 61));
      float streaks = tileFractal(u, v, 2, 40, 3, 0.5f, 62);
      // The gesso itself is not smooth: a fine sandy tooth.
      float tooth = tileFractal(u, v, 128, 64, 3, 0.6f, 63);
      float& height = heightField.at(x, y);
      height += (0.6f - height) * 0.75f * thickness + 0.2f * streaks + 0.35f * tooth;
    }
}

// Loose fibres caught in the priming: short curved hairs, a little raised,
// some lighter and some darker than the ground.
void scatterFibres(Field& heightField, Field& tone, int count) {
  const int w = heightField.width, h = heightField.height;
  Random random(0xF1B7E5);
  for (int n = 0; n < count; ++n) {
    float x = random.range(0, static_cast<float>(w));
    float y = random.range(0, static_cast<float>(h));
    float angle = random.range(0, 2 * kPi);
    float bend = random.range(-0.08f, 0.08f);
    float length = random.range(6, 28);
    float shade = random.uniform() < 0.4f ? random.range(-0.05f, -0.02f) : random.range(0.02f, 0.04f);
    for (float s = 0; s < length; s += 0.5f) {
      float fade = std::sin(kPi * s / length);
      int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
      int cx = (px % w + w) % w, cy = (py % h + h) % h;
      heightField.at(cx, cy) += 0.08f * fade;
      tone.at(cx, cy) += shade * fade;
      x += 0.5f * std::cos(angle);
      y += 0.5f * std::sin(angle);
      angle += bend;
    }
  }
}

}  // namespace

Image makeCanvasTexture(int width, int height) {
  Field raw(width, height), tone(width, height);
  weave(raw, tone);
  Field heightField = prime(raw, 1);
  coat(heightField);
  scatterFibres(heightField, tone, width * height / 2400);

  Image image(width, height);
  // Light from the upper left, a little above the surface.
  const float lx = -0.45f, ly = -0.55f, lz = 0.70f;
  const float bump = 1.2f;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float u = (x + 0.5f) / width, v = (y + 0.5f) / height;
      float dx = (heightField.wrapped(x + 1, y) - heightField.wrapped(x - 1, y)) * 0.5f * bump;
      float dy = (heightField.wrapped(x, y + 1) - heightField.wrapped(x, y - 1)) * 0.5f * bump;
      float norm = std::sqrt(dx * dx + dy * dy + 1);
      float light = (-dx * lx - dy * ly + lz) / (norm * lz);
      // Hollows between threads hold a little more shadow.
      float cavity = 0.97f + 0.03f * std::clamp((heightField.at(x, y) - kPrimingLevel) * 2, 0.0f, 1.0f);
      float cloud = tileFractal(u, v, 6, 3, 5, 0.55f, 31);
      float brightness = light * cavity * tone.at(x, y) * (1 + 0.07f * cloud);
      // Darker patches turn slightly warmer, like aged paper.
      float warm = 0.02f * cloud;
      Rgba& p = image.at(x, y);
      p.r = kGround.r * brightness;
      p.g = kGround.g * brightness * (1 + 0.3f * warm);
      p.b = kGround.b * brightness * (1 + warm);
    }
  }
  return image;
}
