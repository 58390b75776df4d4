/*
 * Phase and seed persist across calls: each point draws three values and advances phase 0.01, so
 * output depends on point order.
 */
#include "paint/sot_wobble.h"

#include <cmath>

#include "timeline/lcg_random.h"

void SOT_Wobble::transform(const StrokePoint& in, StrokePoint& out) {
  out = in;
  const float c = 2 * phase;
  const float r1 = nextRandom(seed);
  const float r2 = nextRandom(seed);
  const float r3 = nextRandom(seed);
  out.x = in.x + (r3 * 0.003f - 0.0015f) + 0.005f * std::sin(20 * in.y + c);
  out.y = in.y + 0.005f * std::cos(20 * in.x + c) + (r2 * 0.003f - 0.0015f);
  out.z = in.z + (r1 * 0.003f - 0.0015f);
  phase += 0.01f;
}
