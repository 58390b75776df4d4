/*
 * Animates the start-up screen. The constructor loads three textures and a noise shader, and
 * builds twenty arcs, each with its own thickness and drift rate. Each render call then draws one
 * frame in a fixed order and presents it: a darkening full-canvas quad, the arcs, the cable, two
 * noise passes and the text. Arc thickness, ring rotation and the noise phases carry over between
 * frames. Every jitter draws on the single pseudo-random state held in random_.
 */
#include "app/loading_screen.h"

#include <algorithm>

#include "net/kuler.h"
#include "render/data_path.h"
#include "render/display.h"
#include "render/font_writer.h"
#include "render/render_states.h"
#include "render/screen_projection.h"
#include "timeline/lcg_random.h"

namespace {

constexpr int arcCount = 20;
constexpr float arcSpan = 18.0f;  // degrees: twenty make the circle
constexpr uint32_t innerColour = 0x37FFF1C8;
constexpr uint32_t outerColour = 0x9BFFF1C8;
// The arcs and the cable in canvas units: the canvas is twice as wide as high.
constexpr float halfWidth = 2.0f;

const std::string worldViewProjection = "g_worldViewProjection";
const std::string inputNoiseTexture = "g_inputNoiseTexture";
const std::string noisePhase0 = "g_noisePhase0";
const std::string noisePhase1 = "g_noisePhase1";

// Returns null when the file yielded no GL texture, so callers test a single pointer; drawNoise
// checks noise_ this way.
std::shared_ptr<ember::VelaTexture> texture(const std::string& name) {
  auto loaded = std::make_shared<ember::VelaTexture>(ember::dataPath(name));
  return loaded->glTexture() ? loaded : nullptr;
}

// The colour's red, green and blue scaled, its alpha replaced.
uint32_t dimmed(uint32_t colour, float scale, uint32_t alpha) {
  // Each channel is truncated. For example, 0xFF at scale 0.2 gives 51, so dimmed(0xFFFFFFFF,
  // 0.2f, 0xFF) is 0xFF333333.
  uint32_t out = alpha << 24;
  for (int shift = 0; shift < 24; shift += 8)
    out |= static_cast<uint32_t>(static_cast<float>((colour >> shift) & 0xFF) * scale) << shift;
  return out;
}

}  // namespace

LoadingScreen::LoadingScreen(std::shared_ptr<ember::FontWriter> bigFont)
    : bigFont_(std::move(bigFont)),
      cable_(texture("ui/cable.png")),
      noise_(texture("textures/noise.jpg")),
      borders_(texture("textures/borders.tga")) {
  noiseShader_.load(ember::dataPath("fx/noise.fx"));
  for (int i = 0; i < arcCount; ++i) {
    auto arc = std::make_unique<FancyArc>();
    // Arc i spans 18i to 18(i+1) degrees. The base angles keep that span so drawArcs can add the
    // current rotation without accumulating error.
    arc->setAngles(arcSpan * static_cast<float>(i), arcSpan * static_cast<float>(i + 1));
    arc->baseStart = arcSpan * static_cast<float>(i);
    arc->baseEnd = arcSpan * static_cast<float>(i + 1);
    arc->radiusA = 0.8f;
    arc->radiusB = 0.6f;
    arc->colourA = outerColour;
    arc->colourB = innerColour;
    arcs_.push_back(std::move(arc));
    thickness_.push_back(0.05f);
    thicknessRate_.push_back((2 * random() - 1) * 0.0015f);
  }
}

float LoadingScreen::random() { return nextRandom(random_); }

void LoadingScreen::render(double nowMs) {
  canvas_.beginCanvas(ember::builtInPalette());
  const bool first = lastMs_ < 0;
  // The first frame advances nothing. Otherwise t is the elapsed milliseconds divided by 60, so 30
  // ms gives 0.5.
  const float dt = first ? 0.0f : static_cast<float>(nowMs - lastMs_);
  lastMs_ = nowMs;
  const float t = dt / 60.0f;
  ember::resetRenderStates();
  // setDepthTest returns the earlier state, which is restored at the end of render.
  const bool depthTest = ember::setDepthTest(false);
  ember::ScreenProjection projection;
  projection.set(-halfWidth, -1, halfWidth, 1);
  // The first frame starts from black; later ones darken the last a little.
  ember::setTextureMode(ember::TEXTURE_MODE_DIFFUSE, 0);
  ember::setBlendMode(first ? ember::DISABLED : ember::ALPHA);
  // The first frame paints opaque black with blending off. Later frames blend black at alpha 0x1E
  // over the previous picture, so older arcs fade out gradually.
  quad_.draw(first ? 0xFF000000 : 0x1E000000, -halfWidth, -1, 2 * halfWidth, 2);

  drawArcs(t);
  drawCable();
  projection.release();
  // The noise and the text set projections of their own, so the canvas projection is released
  // before them.
  drawNoise();
  drawText();
  ember::setDepthTest(depthTest);

  // Rotation falls by 0.5 degrees per unit of t, which is about 8.3 degrees a second (1000 ms / 60
  // × 0.5).
  rotation_ -= t * 0.5f;
  noisePhase0_ += 0.001f * random();
  noisePhase1_ += 0.12f * random() - 0.1f;
  canvas_.presentCanvas(true, nowMs);
}

void LoadingScreen::drawArcs(float t) {
  ember::setBlendMode(ember::ALPHA);
  ember::setTextureMode(ember::TEXTURE_MODE_MODULATE, 0);
  ember::bindTexture(borders_, 0);
  // The outer and inner radii jitter a little around 0.8 and 0.45, drawn anew each frame and
  // shared by all twenty arcs.
  const float outer = 0.8f + (0.01f * random() - 0.005f);
  const float inner = 0.45f + (0.01f * random() - 0.005f);
  for (size_t i = 0; i < arcs_.size(); ++i) {
    float& thickness = thickness_[i];
    float& rate = thicknessRate_[i];
    thickness += t * rate;
    // Thickness bounces between 0 and 0.1: at either bound it is clamped and its rate flips sign,
    // so each arc keeps widening and narrowing.
    if (thickness >= 0.1f) {
      thickness = 0.1f;
      rate = -rate;
    } else if (thickness <= 0.0f) {
      thickness = 0.0f;
      rate = -rate;
    }
    FancyArc& arc = *arcs_[i];
    arc.radiusA = outer + thickness;
    arc.radiusB = inner;
    arc.centreX = 0;
    arc.centreY = 0;
    arc.setAngles(arc.baseStart + rotation_, arc.baseEnd + rotation_);
    arc.dirty = true;
    arc.draw();
  }
}

void LoadingScreen::drawCable() {
  ember::setBlendMode(ember::ALPHA);
  ember::setTextureMode(ember::TEXTURE_MODE_MODULATE, 0);
  ember::bindTexture(cable_, 0);
  // The 0.2-square cable quad has its corner near (-0.1, 0.3), so it is centred near (0, 0.4),
  // shaken slightly every frame.
  quad_.draw(0xFFFFFFFF, 0.002f * random() - 0.001f - 0.1f, 0.4f + 0.002f * random() - 0.001f - 0.1f,
             0.2f, 0.2f);
}

void LoadingScreen::drawNoise() {
  // Without the noise texture or a loaded shader both passes are skipped, leaving only the arcs
  // and the cable.
  if (!noise_ || !noiseShader_.isLoaded()) return;
  // The unit quad covers the whole canvas.
  ember::ScreenProjection unit;
  unit.set(0, 0, 1, 1);
  // The shader receives the unit projection just set, so the quad from (0, 0) to (1, 1) fills the
  // canvas.
  const glm::mat4 projection = ember::currentTransform(ember::TRANSFORM_PROJECTION);
  noiseShader_.begin();
  for (int pass = 0; pass < 2; ++pass) {
    noiseShader_.beginPass(pass);
    // The first pass lightens with SCREEN blending and the second darkens with SUBTRACTIVE.
    ember::setBlendMode(pass == 0 ? ember::SCREEN : ember::SUBTRACTIVE);
    noiseShader_.setMatrix(worldViewProjection, projection);
    noiseShader_.setTexture(inputNoiseTexture, noise_);
    // Phase 0 is tied to the ring's rotation plus its own slowly growing random offset.
    noiseShader_.setFloat(noisePhase0, rotation_ * 0.1f + noisePhase0_);
    noiseShader_.setFloat(noisePhase1, noisePhase1_);
    noiseShader_.commitChanges();
    // The unit quad: faint white the first time, plain white with the
    // picture's v turned over the second.
    if (pass == 0)
      quad_.draw(dimmed(0xFFFFFFFF, 0.2f, 0xFF), 0, 0, 1, 1);
    else
      quad_.draw(0xFFFFFFFF, 0, 0, 1, 1, 0, 1, 1, 0);
    noiseShader_.endPass();
  }
  noiseShader_.end();
  unit.release();
}

void LoadingScreen::drawText() {
  if (!bigFont_) return;
  ember::ScreenProjection screen;
  screen.set(0, 0, static_cast<float>(ember::displayWidth()), static_cast<float>(ember::displayHeight()));
  // Both coordinates get a fresh offset every frame, which makes the text tremble.
  const float jitterX = 4.02f * random() - 2.01f;
  const float jitterY = 4.02f * random() - 2.01f;
  // dimmed(0xFFFFFFFF, 0.5f, 15) gives 0x0F7F7F7F: grey 127 at alpha 15, so each copy is very
  // faint.
  const float lineHeight =
      bigFont_->drawText(std::string("Loading"), 5 + jitterX, 45 + jitterY, 1.0f,
                         ember::ALIGN_LEFT | ember::ALIGN_TOP, dimmed(0xFFFFFFFF, 0.5f, 15));
  // The progress line appears only after setProgress gave a positive listed count. It is drawn at
  // half size, one returned line height below "Loading".
  if (listed_ > 0) {
    const std::string progress =
        "news feeds " + std::to_string(answered_) + " / " + std::to_string(listed_);
    bigFont_->drawText(progress, 5 + jitterX, 45 + lineHeight + jitterY, 0.5f,
                       ember::ALIGN_LEFT | ember::ALIGN_TOP, dimmed(0xFFFFFFFF, 0.5f, 15));
  }
  screen.release();
}
