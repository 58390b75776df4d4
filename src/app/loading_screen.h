// What the viewer sees while the show starts: a ring of twenty arcs
// breathing in and out around a dangling network cable, on a canvas that
// darkens a little every frame under drifting clouds of noise, and
// "Loading" trembling in the corner. It paints on a canvas of its own and
// presents its own frames.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "audio/fancy_arc.h"
#include "paint/canvas_surface.h"
#include "render/gl_shader.h"
#include "render/screen_quad.h"
#include "render/vela_texture.h"

namespace ember {
class FontWriter;
}

class LoadingScreen {
 public:
  // `bigFont` (may be null: no text) draws "Loading".
  explicit LoadingScreen(std::shared_ptr<ember::FontWriter> bigFont);

  // One frame at show time `nowMs`, presented.
  void render(double nowMs);
  // Shown under "Loading" from now on: "news feeds: answered / listed".
  void setProgress(int answered, int listed) {
    answered_ = answered;
    listed_ = listed;
  }

  const std::vector<std::unique_ptr<FancyArc>>& arcs() const { return arcs_; }
  float rotation() const { return rotation_; }

 private:
  float random();
  void drawArcs(float t);
  void drawCable();
  void drawNoise();
  void drawText();

  std::shared_ptr<ember::FontWriter> bigFont_;
  std::shared_ptr<ember::VelaTexture> cable_;
  std::shared_ptr<ember::VelaTexture> noise_;
  std::shared_ptr<ember::VelaTexture> borders_;
  ember::GlShader noiseShader_;
  CanvasSurface canvas_;
  ember::ScreenQuad quad_;
  std::vector<std::unique_ptr<FancyArc>> arcs_;
  std::vector<float> thickness_;
  std::vector<float> thicknessRate_;
  float rotation_ = 0;
  float noisePhase0_ = 0;
  float noisePhase1_ = 0;
  double lastMs_ = -1;
  uint32_t random_ = 21;
  int answered_ = 0;
  int listed_ = 0;
};
