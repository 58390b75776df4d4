#include "audio/divezeduz.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "audio/sound_system.h"
#include "net/kuler.h"
#include "render/render_states.h"
#include "timeline/colour_blend.h"
#include "timeline/frame_clock.h"
#include "timeline/lcg_random.h"
#include "timeline/waypoint.h"

namespace {

// Segments narrower than 5 degrees draw nothing, so beyond one per degree
// more would only cost memory; a hostile count must not exhaust it.
constexpr int32_t mostArcs = 360;

constexpr float innerRadius = 0.1f;
constexpr float smallestRadius = 0.5f;
constexpr float largestRadius = 0.9f;
constexpr uint32_t paletteAlpha = 0x99000000;

// The two edges of an arc around the origin. The centre is set afresh every
// time, which marks the arc dirty, so every draw rebuilds it.
void setEdges(ember::graphics::Arc& arc, float radiusB, uint32_t colourB, float radiusA,
              uint32_t colourA) {
  arc.radiusB = radiusB;
  arc.radiusA = radiusA;
  arc.colourB = colourB;
  arc.colourA = colourA;
  arc.centreX = 0;
  arc.centreY = 0;
  arc.dirty = true;
}

float smoothstep(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}

}  // namespace

Divezeduz::Divezeduz() : ringTexture_(std::make_shared<ember::VelaTexture>()) {
  ringTexture_->loadFile("data/textures/borders.tga");
}

void Divezeduz::read(Serializer::ElementReader& reader) {
  if (!arcs_.empty()) return;
  Layer::read(reader);
  while (Serializer::ElementReader* child = reader.nextChild()) {
    if (child->name() == "speed") child->readReal(&speed_);
    else if (child->name() == "arcs") child->readInt(&arcCount_);
    else if (child->name() == "specm") child->readReal(&specm_);
    else if (child->name() == "specp") child->readReal(&specp_);
  }
  arcCount_ = std::min(arcCount_, mostArcs);
  buildArcs();
}

void Divezeduz::buildArcs() {
  arcs_.clear();
  if (arcCount_ <= 0) return;
  const float step = 360.0f / static_cast<float>(arcCount_);
  uint32_t seed = (static_cast<uint32_t>(step) + 3) & 0x7FFF;
  float a = 0;
  for (int32_t i = 0; i < arcCount_; ++i) {
    auto arc = std::make_shared<FancyArc>();
    arc->setAngles(a, a + step);
    arc->baseStart = a;
    arc->baseEnd = a + step;
    setEdges(*arc, innerRadius, 0x37FFF1C8, smallestRadius, 0x9BFFF1C8);
    nextRandomBits(seed);  // drawn and passed over, which keeps the sequence
    arc->direction = static_cast<float>(nextRandomBits(seed)) * (1.0f / 32767.0f) * 0.8f + 0.2f;
    arc->rate = 0.01f;
    arc->radius = 0;
    a = arc->baseEnd;
    arcs_.push_back(std::move(arc));
  }
}

void Divezeduz::drawArcs() {
  const ShowContext& show = context();
  const float d = show.clock ? static_cast<float>(show.clock->deltaFrames()) : 0.0f;
  ember::audio::SoundSystem* sound = show.find<ember::audio::SoundSystem>();
  const float* spectrum = sound ? sound->spectrum().values() : nullptr;

  rotation_ -= d * 0.02f;
  // The pulse fades in over the first seven seconds of the layer.
  const float fade = smoothstep(static_cast<float>(elapsed) / 7000.0f);
  float level = 0;
  if (spectrum) {
    const float bass = spectrum[0];
    const float rate = bass > 0 ? (std::pow(bass, specp_) * specm_ + speed_) * d * fade : 0.0f;
    for (auto& arc : arcs_) arc->rate = rate;
    // Band 0 is a magnitude; the clamp keeps the colour blend in range.
    level = std::clamp(3.0f * bass, 0.0f, 1.0f);
    rotation_ -= bass * d * 0.2f;
  }

  ember::resetRenderStates();
  // The stroke camera's view of the floor: the show camera's pose through
  // the canvas's 2:1 perspective.
  const glm::mat4 view = show.camera ? viewMatrix(*show.camera) : glm::mat4(1.0f);
  const glm::mat4 projection = glm::perspectiveLH_ZO(0.785f, 1024.0f / 512.0f, 0.1f, 25.0f);
  ember::setTransform(ember::TRANSFORM_VIEW, &view);
  ember::setTransform(ember::TRANSFORM_PROJECTION, &projection);
  ember::setBlendMode(ember::ALPHA);
  ember::setTextureMode(ember::TEXTURE_MODE_MODULATE, 0);
  ember::bindTexture(ringTexture_, 0);
  // Built in the xy plane, the arcs are laid flat on the floor.
  const glm::mat4 world = glm::rotate(glm::mat4(1.0f), 1.5707964f, glm::vec3(1, 0, 0));
  ember::setTransform(ember::TRANSFORM_WORLD, &world);

  const ember::Kuler& palette = ember::paletteOf(show);
  uint32_t p[5];
  for (int i = 0; i < 5; ++i) p[i] = (palette.colour(i) & 0x00FFFFFF) | paletteAlpha;

  // The ring, the segments and the disc lie in one plane and cover each
  // other in drawing order; a depth test would make them fight over pixels.
  const bool depthTest = ember::setDepthTest(false);

  setEdges(disc_, innerRadius, p[1], largestRadius, p[0]);
  disc_.setAngles(0, 360);
  disc_.draw();

  for (auto& arc : arcs_) {
    float r = arc->rate * arc->direction + arc->radius;
    if (r >= largestRadius) {
      arc->direction = -arc->direction;
      r = largestRadius;
    } else if (r <= smallestRadius) {
      arc->direction = -arc->direction;
      r = smallestRadius;
    }
    arc->radius = r;
    setEdges(*arc, innerRadius, p[4], r, blendColours(p[3], p[1], level));
    arc->setAngles(arc->baseStart + rotation_, arc->baseEnd + rotation_);
    arc->draw();
  }

  setEdges(disc_, 0, p[0], innerRadius, p[2]);
  disc_.draw();
  ember::setDepthTest(depthTest);

  render();
}

DivezeduzBuilder::~DivezeduzBuilder() {
  if (context_.find<Divezeduz>() == instance_.get()) context_.set<Divezeduz>(nullptr);
}

std::shared_ptr<Layer> DivezeduzBuilder::build() {
  if (!instance_) {
    instance_ = std::make_shared<Divezeduz>();
    context_.set(instance_.get());
  }
  return instance_;
}
