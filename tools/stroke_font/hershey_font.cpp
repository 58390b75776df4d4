/*
 * Reads a JHF file line by line into glyphs. Columns 5 to 7 hold the vertex count, and everything
 * after column 8 is letter pairs. Continuation lines are appended until there are enough
 * characters, and parseGlyph turns the pairs into bounds and pen-up separated strokes.
 */
#include "hershey_font.h"

#include <cstdlib>
#include <fstream>

namespace {

HersheyGlyph parseGlyph(const std::string& pairs) {
  HersheyGlyph glyph;
  // The first pair is the left and right bound and counts as one of the vertices. Each letter
  // minus 'R' gives a signed coordinate, so 'R' is 0.
  glyph.left = pairs[0] - 'R';
  glyph.right = pairs[1] - 'R';
  glyph.strokes.emplace_back();
  for (size_t i = 2; i + 1 < pairs.size(); i += 2) {
    if (pairs[i] == ' ' && pairs[i + 1] == 'R') {
      glyph.strokes.emplace_back();
      continue;
    }
    glyph.strokes.back().push_back({pairs[i] - 'R', pairs[i + 1] - 'R'});
  }
  std::erase_if(glyph.strokes, [](const auto& stroke) { return stroke.empty(); });
  return glyph;
}

}  // namespace

std::vector<HersheyGlyph> readHersheyFont(const std::string& path) {
  std::vector<HersheyGlyph> glyphs;
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    if (line.size() < 8) continue;
    const size_t vertices = std::strtoul(line.substr(5, 3).c_str(), nullptr, 10);
    std::string pairs = line.substr(8);
    std::string more;
    while (pairs.size() < 2 * vertices && std::getline(file, more)) pairs += more;
    // Reading stops at the first record that is cut short or has no vertices, and the glyphs read
    // before it are kept.
    if (pairs.size() < 2 * vertices || vertices == 0) break;
    glyphs.push_back(parseGlyph(pairs.substr(0, 2 * vertices)));
  }
  return glyphs;
}
