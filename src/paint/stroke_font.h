// Text painted in strokes. Each glyph of the font file is a small grid of
// marks tracing its strokes; at load time they become strokes with a slight
// hand-made distortion, and writing text copies them into a container.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "paint/stroke_container.h"
#include "paint/texture_ref.h"

class GlyphGrid;

struct StrokeCharacter {
  std::vector<std::shared_ptr<Stroke>> strokes;
  uint8_t code = 0;
  // The largest x of the glyph's points before distortion.
  float width = 0;
};

class StrokeFont {
 public:
  StrokeFont();

  // Reads the font file (normally "data/font.txt") into fresh glyphs. A
  // file that cannot be opened is a fatal error report of the file reader;
  // a glyph without strokes is reported in a message box and ends the show,
  // and the rest of the file is still read.
  void loadFont(const std::string& path);
  // Appends the glyph's strokes at `pen`, scaled, to the container; returns
  // the unscaled glyph width (0 without a glyph).
  float writeCharacter(uint8_t ch, StrokeContainer& container, const glm::vec3& pen, float scale);
  // UTF-8 text, glyph after glyph along x; no line breaking. A character
  // the font cannot draw is drawn as its plain letters (an accented Latin
  // letter as the letter without its mark), ASCII punctuation for quotes
  // and dashes, or else a question mark.
  void writeText(glm::vec3 pen, const std::string& text, StrokeContainer& container, float scale);

  const StrokeCharacter& glyph(uint8_t code) const { return *glyphs_[code]; }
  // Whether the font has a glyph (strokes or a width) for the character.
  bool canDraw(wchar_t c) const;
  // Whether writeText draws every character of the UTF-8 text as itself or
  // its plain letters, with no question mark standing in.
  bool canWrite(const std::string& text) const;

  // Space after every glyph, in unscaled units.
  static float letterSpacing;

  TextureRef texture;
  uint32_t colour = 0xFFFFFFFF;

 private:
  // 256 empty glyphs, glyph i with code i.
  void resetGlyphs();
  void extractGlyph(GlyphGrid& grid, StrokeCharacter& glyph);

  std::array<std::shared_ptr<StrokeCharacter>, 256> glyphs_;
  // The distortion's generator, shared by the glyphs in file order.
  uint32_t distortionSeed_ = 1;
};
