// The painter's hand: one fixed-seed generator per piece of art, so every
// run paints the same strokes.
#pragma once

#include <cstdint>

#include "timeline/lcg_random.h"

class ArtRandom {
 public:
  explicit ArtRandom(uint32_t seed) : state_(seed) {}

  // 0 .. 1.
  float unit() { return nextRandom(state_); }
  // a .. b.
  float range(float a, float b) { return a + (b - a) * unit(); }
  // -amount .. amount.
  float jitter(float amount) { return range(-amount, amount); }

 private:
  uint32_t state_;
};
