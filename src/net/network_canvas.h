// The picture of the network check window: each step fades the last one
// towards white and draws the growing background, the swinging cable, a
// pleading message and the pie of elapsed time, with cairo into a 256 x 256
// image. Composing turns its brightness into transparency: dark drawing is
// opaque, white is see-through.
#pragma once

#include <cstdint>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace ember {

class NetworkCanvas {
 public:
  static constexpr int size = 256;

  // Pictures that cannot be loaded are left out of the drawing.
  NetworkCanvas(const std::string& cablePath, const std::string& backgroundPath);
  ~NetworkCanvas();
  NetworkCanvas(const NetworkCanvas&) = delete;
  NetworkCanvas& operator=(const NetworkCanvas&) = delete;

  // Draws one step; progress is the elapsed part of the time limit (1 and
  // beyond: timed out).
  void draw(float progress);
  // The canvas by brightness into premultiplied ARGB, size x size words.
  void compose(uint32_t* layer) const;
  // A canvas pixel as straight (not premultiplied) ARGB.
  uint32_t pixel(int x, int y) const;

  // Message number n (0-39) of the pleading cycle.
  static const char* message(int number);

 private:
  cairo_surface_t* canvas_;
  cairo_surface_t* cable_;
  cairo_surface_t* background_;
  float cableClock_ = 0;
  float messageClock_ = 0;
  uint32_t randomState_ = 1;
};

// The brightness rule for one straight ARGB canvas pixel (its alpha is not
// used): lum = min(0.3 R + 0.59 G + 0.11 B, 1), alpha = 1.4 (1 - lum)^2
// clamped to 0..1, colour channels premultiplied by it.
uint32_t layerPixel(uint32_t canvasPixel);

// Writes a composed layer (size x size premultiplied ARGB words) as a PNG
// with its transparency; false when the file cannot be written.
bool writeLayerPng(const uint32_t* layer, const std::string& path);

}  // namespace ember
