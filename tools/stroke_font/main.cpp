// Makes the stroke font of the show from the Hershey fonts, and shows it.
//
//   stroke_font make [HERSHEY_DIR] [OUT.txt]
//       every printable ASCII character of the Hershey simplex font
//       (futural.jhf of HERSHEY_DIR, by default /usr/share/hershey-fonts)
//       and the letters of tools/common/letter_ranges.h as traceable
//       chains on the 16 x 16 grid, written to data/font.txt
//   stroke_font preview FONT.txt OUT.png [LINE...]
//       paints the lines (by default all printable characters) large
//   stroke_font sheet FONT.txt OUT.png
//       paints every letter beyond ASCII, sixteen to a line after the code
//       of the first, and a few words in each script
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "font_preview.h"
#include "hershey_layout.h"
#include "letter_ranges.h"
#include "letters.h"
#include "platform/utf8.h"

namespace {

constexpr char kFirstCharacter = ' ';

std::string utf8(char32_t code) {
  return platform::encodeUtf8(std::wstring(1, static_cast<wchar_t>(code)));
}

// One block of the font file: the key line, the grid rows, and ";" unless
// the sixteenth row ends the block by itself.
std::string block(const std::string& key, const LaidOutGlyph& glyph) {
  std::string text = key;
  if (glyph.rise > 0) text += ' ' + std::to_string(glyph.rise);
  text += "\r\n";
  const std::vector<std::string> rows = glyph.layout.rows();
  for (const std::string& row : rows) text += row + "\r\n";
  if (rows.size() < GlyphGrid::kSize) text += ";\r\n";
  return text;
}

int make(const std::string& hersheyDirectory, const std::string& outPath) {
  const std::string latinPath = hersheyDirectory + "/futural.jhf";
  const std::vector<HersheyGlyph> glyphs = readHersheyFont(latinPath);
  if (glyphs.size() < 95) {
    std::fprintf(stderr, "stroke_font: %s holds %zu glyphs, not the 95 printable characters\n",
                 latinPath.c_str(), glyphs.size());
    return 1;
  }
  // ASCII first, as it always was: the font's distortion is drawn glyph
  // after glyph in file order, so these keep their look.
  std::string text;
  for (int i = 0; i < 95; ++i)
    text += block(std::string(1, static_cast<char>(kFirstCharacter + i)),
                  layOutGlyph(glyphs[i], {}, Overshoot::MoveDown));
  try {
    for (const LetterDesign& letter : designLetters(hersheyDirectory)) {
      const std::string key = utf8(letter.code);
      try {
        text += block(key, layOutGlyph(letter.glyph, letter.marks, Overshoot::Rise));
      } catch (const std::runtime_error& error) {
        throw std::runtime_error(key + ": " + error.what());
      }
    }
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "stroke_font: %s\n", error.what());
    return 1;
  }
  text += "EOF\r\n";
  std::ofstream out(outPath, std::ios::binary);
  out << text;
  if (!out.flush()) {
    std::fprintf(stderr, "stroke_font: cannot write %s\n", outPath.c_str());
    return 1;
  }
  return 0;
}

int preview(const std::string& fontPath, const std::string& pngPath,
            std::vector<std::string> lines) {
  if (lines.empty()) {
    std::string all;
    for (char c = '!'; c <= '~'; ++c) all += c;
    lines = {all.substr(0, 32), all.substr(32, 31), all.substr(63),
             "Tavrin News: 7 bold, quiet lights?"};
  }
  if (writeFontPreview(fontPath, lines, pngPath, 1.8f, 400)) return 0;
  std::fprintf(stderr, "stroke_font: cannot write %s\n", pngPath.c_str());
  return 1;
}

int sheet(const std::string& fontPath, const std::string& pngPath) {
  std::vector<std::string> lines;
  const std::vector<char32_t> codes = letterCodes();
  for (size_t i = 0; i < codes.size(); i += 16) {
    char label[8];
    std::snprintf(label, sizeof label, "%04X ", static_cast<unsigned>(codes[i]));
    std::string line = label;
    for (size_t k = i; k < std::min(i + 16, codes.size()); ++k) line += ' ' + utf8(codes[k]);
    lines.push_back(line);
  }
  // Headlines are written in capitals.
  lines.insert(lines.end(), {"Übermorgen Łódź Žluťoučký İstanbul ğış Αθήνα Москва Ёлка",
                             "ÜBERMORGEN ŁÓDŹ ŽLUŤOUČKÝ İSTANBUL ΑΘΉΝΑ МОСКВА ЁЛКА"});
  // At the size of the studio's headline.
  if (writeFontPreview(fontPath, lines, pngPath, 1.8f, 300)) return 0;
  std::fprintf(stderr, "stroke_font: cannot write %s\n", pngPath.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "make")
    return make(args.size() > 1 ? args[1] : "/usr/share/hershey-fonts",
                args.size() > 2 ? args[2] : "data/font.txt");
  if (args.size() >= 3 && args[0] == "preview")
    return preview(args[1], args[2], std::vector<std::string>(args.begin() + 3, args.end()));
  if (args.size() == 3 && args[0] == "sheet") return sheet(args[1], args[2]);
  std::fprintf(stderr,
               "usage: stroke_font make [HERSHEY_DIR] [OUT.txt]\n"
               "       stroke_font preview FONT.txt OUT.png [LINE...]\n"
               "       stroke_font sheet FONT.txt OUT.png\n");
  return 2;
}
