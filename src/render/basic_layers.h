// Three small layer types of the running order:
//
//   <layer type="fade"><start>#FF000000</start><end>#00000000</end></layer>
//     a wash over the whole picture from one colour to the other over the
//     layer's length (which it needs), under its children;
//   <layer type="text"><text>...</text></layer>
//     carries a text; shows nothing, not even its children;
//   <layer type="credits"><texture>textures/credits</texture></layer>
//     one full-screen picture over its children, fading in over 5 s to 80 %
//     and out over the last 10 s.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "timeline/layer.h"

namespace ember {
class TextureProxy;
}

class Fade : public Layer {
 public:
  void render() override;
  void read(Serializer::ElementReader& reader) override;
  // The wash at `elapsed` of `length`, channel by channel.
  uint32_t colourAt() const;

  uint32_t startColour = 0xFF000000;
  uint32_t endColour = 0xFF000000;
};

class TextLayer : public Layer {
 public:
  void render() override {}
  void read(Serializer::ElementReader& reader) override;

  std::wstring text;
};

class EndCredtits : public Layer {
 public:
  void render() override;
  // "texture": a texture name of the show's texture manager (a .tga under
  // data/, without its extension).
  void read(Serializer::ElementReader& reader) override;
  // How far the picture has faded in at `elapsed` of `length`: 0-1.
  float fadeAt() const;

  std::shared_ptr<ember::TextureProxy> picture;
};
