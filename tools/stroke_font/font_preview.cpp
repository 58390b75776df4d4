/*
 * Draws stroke-font text into a greyscale PNG without a GPU. StrokeFont lays the lines out into a
 * Collector, and each collected stroke is sampled every dabStep along its point index. The samples
 * are kept and also grow a bounding box, which then sizes a float ink canvas. Each sample is
 * stamped as a soft round dab, and the ink is turned into grey with no ink as white.
 */
#include "font_preview.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "paint/stroke_font.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

// Receives the strokes that writeText emits and keeps them in order, holding shared ownership.
struct Collector : StrokeContainer {
  void addStroke(std::shared_ptr<Stroke> stroke) override { strokes.push_back(std::move(stroke)); }
  std::vector<std::shared_ptr<Stroke>> strokes;
};

class Canvas {
 public:
  // Ink runs from 0 (paper) to 1 (full black), one float per pixel, row by row from the top.
  Canvas(int width, int height) : width_(width), height_(height), ink_(width * height, 0.0f) {}

  // A round dab with a soft rim, laid over what is there.
  void dab(float cx, float cy, float radius, float opacity) {
    const int x0 = std::max(0, static_cast<int>(cx - radius - 1));
    const int x1 = std::min(width_ - 1, static_cast<int>(cx + radius + 1));
    const int y0 = std::max(0, static_cast<int>(cy - radius - 1));
    const int y1 = std::min(height_ - 1, static_cast<int>(cy + radius + 1));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float distance = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
        // Coverage is full up to half a pixel inside the radius and falls linearly to zero half a
        // pixel outside it. With radius 3, a pixel centre at distance 3 gets 0.5 times the
        // opacity.
        const float cover = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f) * opacity;
        float& ink = ink_[y * width_ + x];
        // Blends over what is already there, so ink never exceeds 1. Two dabs at 0.6 give 0.6 and
        // then 0.84.
        ink = ink + (1 - ink) * cover;
      }
  }

  bool writePng(const std::string& path) const {
    std::vector<uint8_t> grey(ink_.size());
    for (size_t i = 0; i < ink_.size(); ++i)
      grey[i] = static_cast<uint8_t>(std::lround(255 * (1 - ink_[i])));
    return stbi_write_png(path.c_str(), width_, height_, 1, grey.data(), width_) != 0;
  }

 private:
  int width_;
  int height_;
  std::vector<float> ink_;
};

}  // namespace

bool writeFontPreview(const std::string& fontPath, const std::vector<std::string>& lines,
                      const std::string& pngPath, float textScale, float pixelsPerUnit) {
  StrokeFont font;
  font.loadFont(fontPath);
  Collector text;
  // Each later line is placed lower by this much. Stroke y grows upwards, which is why the canvas
  // flips y further down.
  const float lineHeight = 0.18f * textScale;
  for (size_t i = 0; i < lines.size(); ++i)
    font.writeText({0, -lineHeight * static_cast<float>(i), 0}, lines[i], text, textScale);

  // The distortion leans glyphs, so the picture is framed on the dabs.
  struct Dab {
    float x, y, size;
  };
  std::vector<Dab> dabs;
  // The box starts at zero, so it always includes the origin of the first line.
  float left = 0, right = 0, top = 0, bottom = 0;
  for (const auto& stroke : text.strokes) {
    const float last = static_cast<float>(stroke->pointCount()) - 1;
    for (float u = 0; u < last; u += stroke->dabStep) {
      const StrokePoint s = stroke->sample(u);
      dabs.push_back({s.x, s.y, s.size});
      left = std::min(left, s.x);
      right = std::max(right, s.x);
      top = std::max(top, s.y);
      bottom = std::min(bottom, s.y);
    }
  }
  const float margin = 0.03f * textScale;
  // The size is the box plus a margin on each side, in pixels, truncated to whole pixels.
  Canvas canvas(static_cast<int>((right - left + 2 * margin) * pixelsPerUnit),
                static_cast<int>((top - bottom + 2 * margin) * pixelsPerUnit));
  for (const Dab& d : dabs)
    canvas.dab((d.x - left + margin) * pixelsPerUnit, (top - d.y + margin) * pixelsPerUnit,
               0.5f * d.size * pixelsPerUnit, 0.6f);
  return canvas.writePng(pngPath);
}
