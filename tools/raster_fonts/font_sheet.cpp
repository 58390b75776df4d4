/*
 * Makes a PNG proof sheet of a rasterised font: one line per sixteen letter codes, each opened by
 * a hex label drawn in the font's own glyphs, then two lines of sample words. SheetLine gathers
 * glyph codes with their pen positions. Sheet looks cells up by code and, in save, inks each
 * glyph's coverage onto a greyscale page, inverted so that the letters come out dark on white.
 */
#include "font_sheet.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "letter_ranges.h"

namespace {

constexpr int kPerLine = 16;

// One line of the sheet: its glyphs and the pen x of each.
struct SheetLine {
  // Each pair is a glyph code and its pen x, counted from the line's left edge.
  std::vector<std::pair<uint16_t, int>> glyphs;
  int width = 0;
};

class Sheet {
 public:
  Sheet(const std::vector<GlyphCell>& cells, int lineHeight) : lineHeight_(lineHeight) {
    // The map holds pointers into `cells`, which must outlive the Sheet; a repeated code keeps its
    // last cell.
    for (const GlyphCell& cell : cells) cells_[cell.code] = &cell;
  }

  // Text from pen x on, each glyph its advance after the one before.
  void write(SheetLine& line, const std::u16string& text) const {
    for (const char16_t code : text) {
      const GlyphCell* cell = find(code);
      // A code with no cell is skipped and takes no space.
      if (!cell) continue;
      line.glyphs.emplace_back(code, line.width);
      line.width += cell->advance;
    }
  }

  // A glyph in the middle of a column a line height wide, so that the
  // letters stand in columns whatever their widths.
  void writeInColumn(SheetLine& line, uint16_t code) const {
    const GlyphCell* cell = find(code);
    const int advance = cell ? cell->advance : 0;
    // A missing glyph still takes its column, so later letters stay aligned. With lineHeight 20
    // and advance 12, the glyph sits 4 past the column's start.
    if (cell) line.glyphs.emplace_back(code, line.width + (lineHeight_ - advance) / 2);
    line.width += lineHeight_;
  }

  void save(const std::string& path, const std::vector<SheetLine>& lines) const {
    // There is half a line height of margin on every side, and the sheet is as wide as its widest
    // line.
    const int margin = lineHeight_ / 2;
    int width = 0;
    for (const SheetLine& line : lines) width = std::max(width, line.width);
    width += 2 * margin;
    const int height = static_cast<int>(lines.size()) * lineHeight_ + 2 * margin;
    std::vector<uint8_t> ink(static_cast<size_t>(width) * height, 0);
    for (size_t row = 0; row < lines.size(); ++row)
      for (const auto& [code, penX] : lines[row].glyphs) {
        // This cannot fail here, because write and writeInColumn add only codes that have a cell.
        const GlyphCell& cell = *find(code);
        // xOffset is subtracted from the pen x. Columns that fall outside the sheet on either side
        // are skipped.
        const int left = margin + penX - cell.xOffset;
        const int top = margin + static_cast<int>(row) * lineHeight_;
        for (int y = 0; y < cell.height; ++y)
          for (int x = std::max(0, -left); x < cell.width && left + x < width; ++x) {
            uint8_t& pixel = ink[static_cast<size_t>(top + y) * width + left + x];
            // Taking the larger value keeps overlapping glyphs from erasing each other's ink.
            pixel = std::max(pixel, cell.coverage[static_cast<size_t>(y) * cell.width + x]);
          }
      }
    // Coverage becomes darkness: 0 stays white and full coverage turns black.
    for (uint8_t& pixel : ink) pixel = static_cast<uint8_t>(255 - pixel);
    if (!stbi_write_png(path.c_str(), width, height, 1, ink.data(), width))
      throw std::runtime_error("cannot write " + path);
  }

 private:
  const GlyphCell* find(uint16_t code) const {
    const auto found = cells_.find(code);
    return found == cells_.end() ? nullptr : found->second;
  }

  int lineHeight_;
  std::map<uint16_t, const GlyphCell*> cells_;
};

}  // namespace

void writeFontSheet(const std::string& pngPath, const std::vector<GlyphCell>& cells,
                    int lineHeight) {
  const Sheet sheet(cells, lineHeight);
  std::vector<SheetLine> lines;
  const std::vector<char32_t> codes = letterCodes();
  // The letters come in steps of 16. The 363 codes make 23 lines, and the last holds 11.
  for (size_t i = 0; i < codes.size(); i += kPerLine) {
    SheetLine& line = lines.emplace_back();
    char label[8];
    // The label is four hex digits and two spaces, as in "00C0  ", widened to six 16-bit codes.
    std::snprintf(label, sizeof label, "%04X  ", static_cast<unsigned>(codes[i]));
    sheet.write(line, std::u16string(label, label + 6));
    for (size_t k = i; k < std::min(i + kPerLine, codes.size()); ++k)
      sheet.writeInColumn(line, static_cast<uint16_t>(codes[k]));
  }
  // The sample words go through write, so letters the font lacks are dropped rather than left as
  // gaps.
  for (const char16_t* words :
       {u"Übermorgen Łódź Žluťoučký İstanbul ğış", u"Αθήνα ΑΘΉΝΑ Москва Ёлка МОСКВА"})
    sheet.write(lines.emplace_back(), words);
  sheet.save(pngPath, lines);
}
