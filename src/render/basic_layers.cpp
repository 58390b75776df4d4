/*
 * Implements the fade, text and credits layers of the running order. Each read() lets Layer::read
 * take the common attributes, walks the child elements for its own and then rewinds the reader.
 * Fade draws a full-screen wash in a colour blended byte by byte, then its children through
 * StateGroup::render(). Credits draws its children first, then its texture modulated by a grey
 * whose level follows fadeAt(). Both washes go through one helper, which does nothing when the
 * context holds no ScreenQuad.
 */
#include "render/basic_layers.h"

#include <algorithm>

#include "platform/utf8.h"
#include "render/render_states.h"
#include "render/resource_list.h"
#include "render/screen_quad.h"
#include "render/texture_manager.h"
#include "render/texture_proxy.h"

namespace {

// A full-screen quad in one colour, with what is bound to stage 0.
void wash(const ShowContext& context, uint32_t colour) {
  ember::ScreenQuad* quad = context.find<ember::ScreenQuad>();
  if (!quad) return;
  ember::setBlendMode(ember::ALPHA);
  // setDepthTest returns the setting it replaced, so the wash ignores depth and the caller's depth
  // test is restored afterwards; the blend mode is left at ALPHA.
  const bool depthTest = ember::setDepthTest(false);
  quad->drawFullScreen(colour);
  ember::setDepthTest(depthTest);
}

}  // namespace

// Each of the four bytes is blended on its own, e.g. elapsed 250 of length 1000 gives x = 0.25,
// and a start alpha of 255 fading to 0 gives 255 * 0.75 = 191.25, stored as 191.
uint32_t Fade::colourAt() const {
  // Without a length there is no way through: the start colour stays.
  const float x = length != 0 ? std::clamp(static_cast<float>(elapsed) / static_cast<float>(length),
                                           0.0f, 1.0f)
                              : 0.0f;
  uint32_t colour = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const float from = static_cast<float>((startColour >> shift) & 0xFF);
    const float to = static_cast<float>((endColour >> shift) & 0xFF);
    // The cast truncates, so a blend never rounds up to the next step.
    colour |= static_cast<uint32_t>(from * (1 - x) + to * x) << shift;
  }
  return colour;
}

void Fade::render() {
  ember::resetRenderStates();
  ember::setTextureMode(ember::TEXTURE_MODE_DIFFUSE, 0);
  wash(context(), colourAt());
  StateGroup::render();
}

void Fade::read(Serializer::ElementReader& reader) {
  Layer::read(reader);
  while (Serializer::ElementReader* child = reader.nextChild()) {
    if (child->name() == "start") child->readColour(&startColour);
    else if (child->name() == "end") child->readColour(&endColour);
  }
  reader.rewind();
}

void TextLayer::read(Serializer::ElementReader& reader) {
  Layer::read(reader);
  while (Serializer::ElementReader* child = reader.nextChild()) {
    std::string value;
    if (child->name() == "text" && child->readText(&value)) text = platform::decodeUtf8(value);
  }
  reader.rewind();
}

float EndCredtits::fadeAt() const {
  // Fades in over the first 5 s: at elapsed 2499 this is 2500 / 5000 = 0.5.
  float fade = std::min(static_cast<float>(elapsed + 1) / 5000.0f, 1.0f);
  // In the last 10 s this replaces the fade-in, e.g. 4000 ms left gives 0.4; past the end the
  // value goes negative and the clamp makes it 0.
  if (length - elapsed < 10000) fade = static_cast<float>(length - elapsed) / 10000.0f;
  return std::clamp(fade, 0.0f, 1.0f);
}

void EndCredtits::render() {
  StateGroup::render();
  // Still loading: only the children for now.
  const std::shared_ptr<ember::VelaTexture> texture = picture ? picture->current() : nullptr;
  if (!texture) return;
  ember::resetRenderStates();
  ember::bindTexture(texture, 0);
  ember::setTextureMode(ember::TEXTURE_MODE_MODULATE, 0);
  // At full fade a = 255 * 0.8 = 204, put in all four bytes, so the texture is dimmed and made
  // translucent alike.
  const auto a = static_cast<uint32_t>(255.0f * 0.8f * fadeAt());
  wash(context(), a << 24 | a << 16 | a << 8 | a);
}

void EndCredtits::read(Serializer::ElementReader& reader) {
  Layer::read(reader);
  while (Serializer::ElementReader* child = reader.nextChild()) {
    std::string name;
    // Children other than "texture", and ones with empty or unreadable text, are skipped; with
    // several, the last one that loads wins.
    if (child->name() != "texture" || !child->readText(&name) || name.empty()) continue;
    // Without a ResourceList in the context the picture stays as it was.
    if (ember::ResourceList* resources = context().find<ember::ResourceList>())
      picture = resources->textureManager().getTexture(name);
  }
  reader.rewind();
}
