// Text painted in strokes. Each glyph of the font file is a small grid of
// marks tracing its strokes; at load time they become strokes with a slight
// hand-made distortion, and writing text copies them into a container.
//
// The file is a run of blocks, each a key line and up to 16 grid rows, ended
// by a line starting with ";" (or by its sixteenth row), and "EOF". The key
// line is the character, one UTF-8 character (a lone byte that starts none
// stands for itself, as in files keyed by bytes), and optionally a space and
// the number of rows the grid starts above the font's top line: the marks
// above capitals sit there.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "paint/stroke_container.h"
#include "paint/texture_ref.h"

class GlyphGrid;

struct StrokeCharacter {
  std::vector<std::shared_ptr<Stroke>> strokes;
  char32_t code = 0;
  // The largest x of the glyph's points before distortion.
  float width = 0;
};

class StrokeFont {
 public:
  // Reads the font file (normally "data/font.txt") into fresh glyphs. A
  // file that cannot be opened is a fatal error report of the file reader;
  // a glyph without strokes is reported in a message box and ends the show,
  // and the rest of the file is still read.
  void loadFont(const std::string& path);
  // Appends the glyph's strokes at `pen`, scaled, to the container; returns
  // the unscaled glyph width (0 without a glyph).
  float writeCharacter(char32_t code, StrokeContainer& container, const glm::vec3& pen,
                       float scale);
  // UTF-8 text, glyph after glyph along x; no line breaking. A character
  // the font cannot draw is drawn as the nearest ASCII punctuation (quotes,
  // dashes, the ellipsis), or else a question mark.
  void writeText(glm::vec3 pen, const std::string& text, StrokeContainer& container, float scale);
  // How far writeText moves the pen for the text, unscaled.
  float advance(const std::string& text) const;

  // The glyph of the code, an empty one (no strokes, no width) without one.
  const StrokeCharacter& glyph(char32_t code) const;
  // Whether the font has a glyph (strokes or a width) for the character.
  bool canDraw(wchar_t c) const;
  // Whether writeText draws every character of the UTF-8 text as itself or
  // as punctuation, with no question mark standing in.
  bool canWrite(const std::string& text) const;

  // Space after every glyph, in unscaled units.
  static float letterSpacing;

  TextureRef texture;
  uint32_t colour = 0xFFFFFFFF;

 private:
  // Strokes of the grid's marks, `rise` rows above the top line, added to
  // the glyph.
  void extractGlyph(GlyphGrid& grid, int rise, StrokeCharacter& glyph);
  // The characters of the UTF-8 text as drawn: glyphs the font has, or what
  // stands in for them.
  std::u32string drawnCharacters(const std::string& text) const;

  std::unordered_map<char32_t, StrokeCharacter> glyphs_;
  // The distortion's generator, shared by the glyphs in file order.
  uint32_t distortionSeed_ = 1;
};
