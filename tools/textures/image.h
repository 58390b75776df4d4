// A picture being painted: RGBA in floating point, 0..1 per channel, rows
// from the top. Only the writers turn it into bytes.
#pragma once

#include <string>
#include <vector>

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

class Image {
 public:
  Image(int width, int height, Rgba fill = {});

  int width() const { return width_; }
  int height() const { return height_; }

  Rgba& at(int x, int y) { return pixels_[index(x, y)]; }
  const Rgba& at(int x, int y) const { return pixels_[index(x, y)]; }
  // Coordinates outside the picture wrap around: every texture here tiles.
  const Rgba& wrapped(int x, int y) const;
  // Bilinear read at a pixel-centre based position, wrapping at the edges.
  Rgba sampleWrapped(float x, float y) const;
  // Bilinear read that sees transparent black outside the picture.
  Rgba sampleClamped(float x, float y) const;

  // Each writer reports failure by throwing std::runtime_error.
  void writeJpeg(const std::string& path, int quality) const;
  void writePng(const std::string& path) const;
  // 32 bits per pixel with alpha, uncompressed.
  void writeTga(const std::string& path) const;

 private:
  size_t index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
  std::vector<unsigned char> toBytes(int channels) const;

  int width_;
  int height_;
  std::vector<Rgba> pixels_;
};
