// A texture that can be drawn into: a GL texture on a framebuffer object.
#pragma once

#include <cstdint>

#include "render/vela_texture.h"

namespace ember {

class RenderTarget : public VelaTexture {
 public:
  // With alpha the texture keeps an alpha channel; without, it samples as
  // opaque. Failure: the fatal report "RenderTarget" / "Could not create
  // render target." and an empty texture.
  RenderTarget(uint32_t width, uint32_t height, bool alpha);

  // Everything drawn until endDraw goes into the texture (no depth buffer),
  // or with a `share` below 1 into its lower left part of that share of the
  // width and height: a smaller picture for less work, in the same texture.
  void beginDraw(float share = 1.0f);
  // Back to the framebuffer and viewport that were current at beginDraw.
  void endDraw();

 private:
  GlObject framebuffer_;
  int previousFramebuffer_ = 0;
  int previousViewport_[4] = {0, 0, 0, 0};
};

}  // namespace ember
