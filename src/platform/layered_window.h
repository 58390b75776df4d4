// A small borderless, topmost window that shows a premultiplied ARGB
// picture: truly see-through where the picture is transparent when the
// display composites windows, otherwise over an opaque white backdrop.
// Its keys arrive through the normal event queue (Escape as 0x1B).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class LayeredWindow {
 public:
  // Creates and shows the window at (x, y), with the keyboard focus. Null
  // when there is no display (headless runs) or it cannot be created.
  static std::unique_ptr<LayeredWindow> create(const std::string& title, int x, int y, int width,
                                               int height);
  virtual ~LayeredWindow() = default;

  // Shows `pixels`: width x height premultiplied ARGB words, rows from the
  // top, no padding.
  virtual void update(const uint32_t* pixels) = 0;
  virtual void hide() = 0;
  // Whether transparency is real (a compositing display) rather than drawn
  // over the backdrop.
  virtual bool perPixelAlpha() const = 0;
};

// The premultiplied picture over an opaque backdrop colour (0xRRGGBB):
// what a display without compositing shows.
uint32_t overBackdrop(uint32_t premultiplied, uint32_t backdrop);

}  // namespace platform
