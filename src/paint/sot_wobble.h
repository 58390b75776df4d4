// A hand-drawn tremble: every point gets a small random jitter plus a wave
// that travels along the strokes as the phase grows per point.
#pragma once

#include <cstdint>

#include "paint/stroke_transformer.h"

class SOT_Wobble : public StrokeTransformer {
 public:
  void transform(const StrokePoint& in, StrokePoint& out) override;

  float phase = 0;
  uint32_t seed = 0;
};
