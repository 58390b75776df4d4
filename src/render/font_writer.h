// Bitmap text: a glyph table and its page pictures, each character drawn as
// one textured quad. The caller sets a screen projection, so x and y are
// pixels with y downward.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "render/font_definition.h"
#include "render/vertex_buffer.h"

namespace ember {

class VelaTexture;

struct TextBox {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

// Alignment flags; of each group the first set bit in the order listed wins.
enum TextAlignment {
  ALIGN_LEFT = 0x01,
  ALIGN_CENTRE = 0x10,
  ALIGN_RIGHT = 0x02,
  ALIGN_TOP = 0x04,
  ALIGN_BOTTOM = 0x08,
  ALIGN_MIDDLE = 0x20,
};

class FontWriter {
 public:
  FontWriter();

  // Reads NAME.tab and the pages NAME000.tga, NAME001.tga, ..., NAME being
  // the path without its extension.
  void load(const std::string& path);

  TextBox measure(const std::u16string& text, float scale) const;
  // Draws one glyph (unknown codes as "!"); returns the next pen x.
  float drawChar(uint16_t code, float x, float y, float scale, uint32_t colour);
  // Draws one line; returns the line height.
  float drawText(const std::u16string& text, float x, float y, float scale, int alignment,
                 uint32_t colour);
  float drawText(const std::string& utf8, float x, float y, float scale, int alignment,
                 uint32_t colour);

  const std::string& name() const { return name_; }
  const FontDefinition& definition() const { return definition_; }
  size_t pageCount() const { return pages_.size(); }
  float baselineOffset = 0;

 private:
  std::string name_;
  FontDefinition definition_;
  std::vector<std::shared_ptr<VelaTexture>> pages_;
  // 1 / width and 1 / height of each page; 0 for a page that did not load.
  std::vector<std::pair<float, float>> pageScales_;
  VertexBuffer quad_;
};

// UTF-8 to UTF-16; malformed bytes become U+FFFD.
std::u16string utf8ToUtf16(const std::string& text);

}  // namespace ember
