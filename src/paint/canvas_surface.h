// The picture everything is painted on: an off-screen target refilled every
// frame from the canvas picture under a moving grain, painted on by the
// current part, and drawn to the screen through the canvas effect,
// letterboxed to 16:9.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "render/gl_shader.h"
#include "render/render_target.h"
#include "render/screen_quad.h"
#include "render/vela_texture.h"

namespace ember {
class Kuler;
}

// The canvas's size in pixels; the stroke camera takes its aspect ratio.
constexpr uint32_t canvasWidth = 1024;
constexpr uint32_t canvasHeight = 512;

class CanvasSurface {
 public:
  // With a picture path the background, noise and permutation textures are
  // loaded; without one the canvas keeps what was painted on it. Missing
  // files only skip the passes that need them.
  explicit CanvasSurface(const std::string& picturePath = std::string());

  // Background and grain, tinted by the palette; the canvas stays the
  // drawing target afterwards.
  void beginCanvas(const ember::Kuler& palette);
  // Draws the canvas to the back buffer through technique "Paint", fitted
  // to 16:9, with the show time `nowMs` moving the paint's sheen; with
  // presentNow the frame is also ended.
  void presentCanvas(bool presentNow, double nowMs);
  // Reloads both effects (the R key).
  void reloadEffects();

  // The share of the canvas's width and height painted from the next
  // beginCanvas on, 0.5 to 1: a slow renderer fills fewer pixels and the
  // composite stretches the smaller picture over the same screen.
  void setRenderScale(float scale);
  float renderScale() const { return renderScale_; }
  static constexpr float smallestRenderScale = 0.5f;
  // The render scale at which the canvas has as many pixels across as a
  // screen of this size shows it with (within 0.5 to 1): painting more
  // would only be thrown away when the picture is stretched down.
  static float matchedRenderScale(uint32_t screenWidth, uint32_t screenHeight);

  // The grain's two phases, advanced by the show with the music.
  float noisePhase0 = 0;
  float noisePhase1 = 0;

  const std::shared_ptr<ember::RenderTarget>& renderTarget() const { return target_; }

 private:
  void drawGrain(uint32_t tint);

  std::shared_ptr<ember::RenderTarget> target_;
  std::shared_ptr<ember::VelaTexture> background_;
  std::shared_ptr<ember::VelaTexture> noise_;
  std::shared_ptr<ember::VelaTexture> permutation_;
  ember::GlShader paintShader_;
  ember::GlShader noiseShader_;
  ember::ScreenQuad quad_;
  float renderScale_ = 1.0f;
  // The scale the picture in the target was painted at.
  float paintedScale_ = 1.0f;
};
