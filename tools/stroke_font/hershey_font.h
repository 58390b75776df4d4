// Glyphs of a Hershey font in the JHF text form: per glyph a number, a
// vertex count, the left and right bounds, then vertices as letter pairs
// relative to "R", with " R" lifting the pen.
#pragma once

#include <string>
#include <vector>

struct HersheyPoint {
  int x = 0;
  int y = 0;  // downwards
};

struct HersheyGlyph {
  int left = 0;
  int right = 0;
  std::vector<std::vector<HersheyPoint>> strokes;
};

// The glyphs in file order; empty when the file cannot be read. Records
// that run over several lines are joined.
std::vector<HersheyGlyph> readHersheyFont(const std::string& path);
