/*
 * Draws bitmap text as one textured quad per UTF-16 unit. load reads the glyph table, one texture
 * per page and each page's reciprocal size. measure sums glyph advances. drawText turns alignment
 * into a pen start and steps drawChar along the line. Each drawChar call rewrites all four
 * vertices of the shared strip quad_ and sets the world transform, blend and stage 0 state itself,
 * so a caller needs only the screen projection.
 */
#include "render/font_writer.h"

#include <cstdio>

#include "render/render_states.h"
#include "render/vela_texture.h"
#include "platform/utf8.h"

namespace ember {
namespace {

// The path up to the "." of its file name's extension.
std::string withoutExtension(const std::string& path) {
  // The dot counts only inside the last path component and not as its first character:
  // "fonts/main.tab" gives "fonts/main", while "fonts/.hidden" and "a.b/font" come back unchanged.
  size_t dot = path.find_last_of('.');
  size_t separator = path.find_last_of("/\\");
  bool inFileName = dot != std::string::npos && dot > 0 &&
                    (separator == std::string::npos || dot > separator + 1);
  return inFileName ? path.substr(0, dot) : path;
}

}  // namespace

FontWriter::FontWriter() : quad_(4, LAYOUT_24, TRIANGLE_STRIP, 24) {
  // Placeholder corners; drawChar overwrites all four before each draw.
  const Vertex24 corners[4] = {
      {-1, 1, 0, 0xFF000000, 0, 0},
      {1, 1, 0, 0xFF000000, 1, 0},
      {-1, -1, 0, 0xFF000000, 0, 1},
      {1, -1, 0, 0xFF000000, 1, 1},
  };
  for (int i = 0; i < 4; ++i) quad_.setVertex24(i, corners[i]);
}

void FontWriter::load(const std::string& path) {
  name_ = withoutExtension(path);
  readFontDefinition(name_ + ".tab", definition_);
  pages_.clear();
  pageScales_.clear();
  pages_.reserve(definition_.pageCount);
  pageScales_.reserve(definition_.pageCount);
  for (int page = 0; page < definition_.pageCount; ++page) {
    char number[8];
    // Page numbers are padded to three digits, so page 7 of "fonts/main" loads
    // "fonts/main007.tga".
    std::snprintf(number, sizeof number, "%03d", page);
    auto texture = std::make_shared<VelaTexture>(name_ + number + ".tga");
    TextureSize size = texture->size();
    // A zero size gives a scale of 0, so every glyph on that page samples texel 0.
    pageScales_.emplace_back(size.width ? 1.0f / size.width : 0.0f,
                             size.height ? 1.0f / size.height : 0.0f);
    pages_.push_back(std::move(texture));
  }
}

TextBox FontWriter::measure(const std::u16string& text, float scale) const {
  TextBox box;
  // The width is scaled but the height is the unscaled line height, so at scale 2 with line height
  // 20 the box is still 20 tall.
  box.y = baselineOffset * scale - definition_.lineHeight / 2.0f;
  for (char16_t unit : text) box.width += definition_.glyph(unit).advance * scale;
  box.height = definition_.lineHeight;
  return box;
}

float FontWriter::drawChar(uint16_t code, float x, float y, float scale, uint32_t colour) {
  const FontGlyph& glyph = definition_.glyph(code);
  // The x offset moves the quad left of the pen: an offset of 3 at scale 2 starts the glyph 6
  // pixels left. The quad runs from the pen y down by the scaled height.
  float left = x - glyph.xOffset * scale;
  float right = left + glyph.width * scale;
  float bottom = y + glyph.height * scale;
  // A glyph on a page that does not exist draws untextured, like one on a
  // page that did not load.
  bool pageExists = glyph.page < pages_.size();
  auto [scaleU, scaleV] = pageExists ? pageScales_[glyph.page] : std::pair<float, float>(0, 0);
  // A glyph at x 64 and 16 wide on a 256-wide page spans u 0.25 to 0.3125.
  float uLeft = glyph.x * scaleU, vTop = glyph.y * scaleV;
  float uRight = uLeft + glyph.width * scaleU, vBottom = vTop + glyph.height * scaleV;
  quad_.setVertex24(0, {left, y, 0, colour, uLeft, vTop});
  quad_.setVertex24(1, {right, y, 0, colour, uRight, vTop});
  quad_.setVertex24(2, {left, bottom, 0, colour, uLeft, vBottom});
  quad_.setVertex24(3, {right, bottom, 0, colour, uRight, vBottom});
  bindTexture(pageExists ? pages_[glyph.page] : nullptr, 0);
  setBlendMode(ALPHA);
  setTextureMode(TEXTURE_MODE_MODULATE, 0);
  quad_.draw(2, 4);
  return x + glyph.advance * scale;
}

float FontWriter::drawText(const std::u16string& text, float x, float y, float scale,
                           int alignment, uint32_t colour) {
  setTransform(TRANSFORM_WORLD, nullptr);
  TextBox box = measure(text, scale);
  float dx = 0, dy = 0;
  // Both groups are tested in a fixed order, so ALIGN_LEFT beats ALIGN_CENTRE when both are set.
  // With no flag in a group the offset stays 0, which means left and top. For example, ALIGN_RIGHT
  // on 100 pixels of text at x 300 starts the pen at 200.
  if (alignment & ALIGN_LEFT) dx = 0;
  else if (alignment & ALIGN_CENTRE) dx = -box.width / 2;
  else if (alignment & ALIGN_RIGHT) dx = -box.width;
  if (alignment & ALIGN_TOP) dy = 0;
  else if (alignment & ALIGN_BOTTOM) dy = -box.height;
  else if (alignment & ALIGN_MIDDLE) dy = -box.height / 2;
  float penX = x + dx;
  float penY = baselineOffset * scale + y + dy;
  for (char16_t unit : text) penX = drawChar(unit, penX, penY, scale, colour);
  return box.height;
}

float FontWriter::drawText(const std::string& utf8, float x, float y, float scale, int alignment,
                           uint32_t colour) {
  return drawText(utf8ToUtf16(utf8), x, y, scale, alignment, colour);
}

std::u16string utf8ToUtf16(const std::string& text) {
  std::u16string out;
  for (wchar_t c : platform::decodeUtf8(text)) {
    auto code = static_cast<char32_t>(c);
    // Units above the BMP become a surrogate pair: U+1F600 minus 0x10000 is 0xF600, giving 0xD83D
    // from its top ten bits and 0xDE00 from its low ten.
    if (code >= 0x10000) {
      code -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (code >> 10));
      out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      out += static_cast<char16_t>(code);
    }
  }
  return out;
}

}  // namespace ember
