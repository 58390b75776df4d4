// A plain 8-bit RGB picture to draw plots into, with rectangles, small text
// and PNG output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
  uint8_t r, g, b;
};

class RgbImage {
 public:
  RgbImage(int width, int height, Rgb background);

  // Pixels outside the picture are ignored.
  void set(int x, int y, Rgb colour);
  void fillRect(int x, int y, int width, int height, Rgb colour);
  // A simple built-in font about 7 pixels high; (x, y) is the top left.
  void text(int x, int y, const std::string& text, Rgb colour);

  // Throws std::runtime_error when the file cannot be written.
  void writePng(const std::string& path) const;

 private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
};
