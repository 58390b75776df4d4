/*
 * Holds an 8-bit RGB picture stored row by row at 3 bytes per pixel. fillRect and text both draw
 * through set, which clips. text turns each font quad into a solid rectangle, and writePng hands
 * the buffer to stb_image_write.
 */
#include "rgb_image.h"

#include <stb_easy_font.h>
#include <stb_image_write.h>

#include <algorithm>
#include <stdexcept>

RgbImage::RgbImage(int width, int height, Rgb background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 3) {
  fillRect(0, 0, width, height, background);
}

void RgbImage::set(int x, int y, Rgb colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // The offset is (y × width + x) × 3; in a 100-pixel-wide image, (2, 1) starts at byte 306.
  uint8_t* pixel = &pixels_[(static_cast<size_t>(y) * width_ + x) * 3];
  pixel[0] = colour.r;
  pixel[1] = colour.g;
  pixel[2] = colour.b;
}

void RgbImage::fillRect(int x, int y, int width, int height, Rgb colour) {
  // The rectangle is clamped to the picture before looping, so a zero or negative width or height
  // draws nothing.
  for (int row = std::max(0, y); row < std::min(height_, y + height); ++row) {
    for (int column = std::max(0, x); column < std::min(width_, x + width); ++column) {
      set(column, row, colour);
    }
  }
}

void RgbImage::text(int x, int y, const std::string& text, Rgb colour) {
  // The font comes as quads of four vertices of 16 bytes (x, y, z, colour).
  struct Vertex {
    float x, y, z;
    unsigned char colour[4];
  };
  // The buffer allows 64 vertices per character plus 64 spare. The font call is given the size in
  // bytes and returns the number of quads it filled.
  std::vector<Vertex> vertices(text.size() * 64 + 64);
  // stb_easy_font_print takes a non-const char pointer, so a copy is passed rather than the
  // caller's string.
  std::string copy = text;
  int quads = stb_easy_font_print(static_cast<float>(x), static_cast<float>(y), copy.data(), nullptr,
                                  vertices.data(), static_cast<int>(vertices.size() * sizeof(Vertex)));
  for (int q = 0; q < quads; ++q) {
    // Vertices 0 and 2 of each quad are opposite corners, so their difference gives the
    // rectangle's size.
    const Vertex& topLeft = vertices[q * 4];
    const Vertex& bottomRight = vertices[q * 4 + 2];
    fillRect(static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
             static_cast<int>(bottomRight.x - topLeft.x), static_cast<int>(bottomRight.y - topLeft.y),
             colour);
  }
}

void RgbImage::writePng(const std::string& path) const {
  // The row stride is width × 3 bytes, because rows carry no padding.
  if (stbi_write_png(path.c_str(), width_, height_, 3, pixels_.data(), width_ * 3) == 0) {
    throw std::runtime_error("cannot write " + path);
  }
}
