/*
 * Advances the canvas's two noise phases at speeds that have a fixed floor and grow steeply with
 * bands 0 and 1; without a spectrum nothing moves.
 */
#include "app/canvas_grain.h"

#include <cmath>

#include "paint/canvas_surface.h"

void moveCanvasGrain(CanvasSurface& canvas, const float* spectrum, double deltaSeconds) {
  if (!spectrum) return;
  const auto dt = static_cast<float>(deltaSeconds);
  const float a = std::pow(4.4f * spectrum[0], 2.8f);
  const float c = (3.0f * spectrum[1]) * (3.0f * spectrum[1]);
  canvas.noisePhase0 += (2.0f * a + 0.3f + 0.4f) * dt;
  canvas.noisePhase1 += (3.0f * c + 0.1f + 0.04f) * dt;
}
