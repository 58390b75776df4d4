/*
 * Implements the floating-point picture: construction with one fill colour, wrapping and
 * border-aware bilinear reads, and writers that quantise channels to bytes for stb_image_write.
 * Wrapping reads use a modulo that stays non-negative, so tiles join without seams; the clamped
 * reader fades to transparent black past the border. Each writer builds a fresh byte buffer
 * through toBytes and turns a zero return from the library into an exception naming the path.
 */
#include "image.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

int wrap(int value, int size) {
  // The % operator keeps the sign of value, so wrap(-1, 512) gives -1 + 512 = 511.
  int r = value % size;
  return r < 0 ? r + size : r;
}

unsigned char toByte(float value) {
  // Clamp first, then round: 0.5 becomes 127.5 and rounds to 128.
  return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

Rgba mix(const Rgba& a, const Rgba& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void check(int written, const std::string& path) {
  if (!written) throw std::runtime_error("cannot write " + path);
}

}  // namespace

Image::Image(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

const Rgba& Image::wrapped(int x, int y) const { return at(wrap(x, width_), wrap(y, height_)); }

Rgba Image::sampleWrapped(float x, float y) const {
  // floor, not truncation, so negative positions work: x = -0.25 gives x0 = -1 and tx = 0.75,
  // blending the last column with the first.
  float fx = std::floor(x), fy = std::floor(y);
  int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  float tx = x - fx, ty = y - fy;
  Rgba top = mix(wrapped(x0, y0), wrapped(x0 + 1, y0), tx);
  Rgba bottom = mix(wrapped(x0, y0 + 1), wrapped(x0 + 1, y0 + 1), tx);
  return mix(top, bottom, ty);
}

Rgba Image::sampleClamped(float x, float y) const {
  float fx = std::floor(x), fy = std::floor(y);
  int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  float tx = x - fx, ty = y - fy;
  auto texel = [&](int px, int py) {
    bool inside = px >= 0 && py >= 0 && px < width_ && py < height_;
    // At x = -0.5 the left neighbour is outside, so the read is half the edge pixel with half its
    // alpha.
    return inside ? at(px, py) : Rgba{0, 0, 0, 0};
  };
  Rgba top = mix(texel(x0, y0), texel(x0 + 1, y0), tx);
  Rgba bottom = mix(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), tx);
  return mix(top, bottom, ty);
}

std::vector<unsigned char> Image::toBytes(int channels) const {
  std::vector<unsigned char> bytes;
  // Only 3 or 4 give a packed layout; with 3 the alpha channel is dropped.
  bytes.reserve(pixels_.size() * channels);
  for (const Rgba& p : pixels_) {
    bytes.push_back(toByte(p.r));
    bytes.push_back(toByte(p.g));
    bytes.push_back(toByte(p.b));
    if (channels == 4) bytes.push_back(toByte(p.a));
  }
  return bytes;
}

void Image::writeJpeg(const std::string& path, int quality) const {
  // Above quality 90 the writer keeps full-resolution colour, which the
  // independent noise channels need.
  check(stbi_write_jpg(path.c_str(), width_, height_, 3, toBytes(3).data(), quality), path);
}

void Image::writePng(const std::string& path) const {
  // Row stride is width * 3 bytes, since rows are packed without padding.
  check(stbi_write_png(path.c_str(), width_, height_, 3, toBytes(3).data(), width_ * 3), path);
}

void Image::writeTga(const std::string& path) const {
  // Global library flag: turning off run-length encoding keeps the file uncompressed.
  stbi_write_tga_with_rle = 0;
  check(stbi_write_tga(path.c_str(), width_, height_, 4, toBytes(4).data()), path);
}
