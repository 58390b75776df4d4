#include "paint/canvas_surface.h"

#include <algorithm>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/vec4.hpp>

#include "net/kuler.h"
#include "render/data_path.h"
#include "render/display.h"
#include "render/render_states.h"
#include "render/screen_projection.h"

namespace {

// Parameter names made once: set every frame, they must not allocate.
const std::string worldViewProjection = "g_worldViewProjection";
const std::string inputBgTexture = "g_inputBgTexture";
const std::string inputNoiseTexture = "g_inputNoiseTexture";
const std::string inputNoisePermTexture = "g_inputNoisePermTexture";
const std::string noisePhase0Name = "g_noisePhase0";
const std::string noisePhase1Name = "g_noisePhase1";
const std::string paintTechnique = "Paint";
const std::string mWorldViewProjection = "g_mWorldViewProjection";
const std::string fTime = "g_fTime";
const std::string flip = "g_flip";
const std::string bgColor = "g_bgColor";
const std::string canvasBrightness = "g_canvasBrightness";
const std::string paintColorFactor = "g_paintColorFactor";
const std::string bumpColorFactor = "g_bumpColorFactor";
const std::string canvasArea = "g_canvasArea";

constexpr float wideAspect = 1.7777778f;

std::shared_ptr<ember::VelaTexture> loadTexture(const std::string& path) {
  auto texture = std::make_shared<ember::VelaTexture>(path);
  return texture->glTexture() ? texture : nullptr;
}

}  // namespace

// The target keeps an alpha channel: the paint's thickness, laid down by the
// dabs and read by the composite as relief. The bare paper has none.
CanvasSurface::CanvasSurface(const std::string& picturePath)
    : target_(std::make_shared<ember::RenderTarget>(canvasWidth, canvasHeight, true)) {
  if (!picturePath.empty()) {
    background_ = loadTexture(picturePath);
    noise_ = loadTexture(ember::dataPath("textures/noise2.jpg"));
    permutation_ = loadTexture(ember::dataPath("textures/noise3.jpg"));
  }
  paintShader_.load(ember::dataPath("fx/canvas.fx"));
  noiseShader_.load(ember::dataPath("fx/canvas_noise.fx"));
}

float CanvasSurface::matchedRenderScale(uint32_t screenWidth, uint32_t screenHeight) {
  // The canvas fills the widest 16:9 area that fits the screen.
  const float shownWidth = std::min(static_cast<float>(screenWidth),
                                    static_cast<float>(screenHeight) * wideAspect);
  return std::clamp(shownWidth / static_cast<float>(canvasWidth), smallestRenderScale, 1.0f);
}

void CanvasSurface::setRenderScale(float scale) {
  renderScale_ = std::clamp(scale, smallestRenderScale, 1.0f);
}

void CanvasSurface::beginCanvas(const ember::Kuler& palette) {
  paintedScale_ = renderScale_;
  target_->beginDraw(paintedScale_);
  ember::resetRenderStates();
  // The grain pass lays the paper down itself, texel for texel; the plain
  // paper is drawn only when there is no grain.
  const bool grain = background_ && noise_ && noiseShader_.isLoaded();
  if (background_ && !grain) {
    ember::bindTexture(background_, 0);
    ember::setBlendMode(ember::DISABLED);
    ember::setTextureMode(ember::TEXTURE_MODE_MODULATE, 0);
    ember::ScreenProjection projection;
    projection.set(-1, -1, 1, 1);
    // Alpha 0: no paint on the paper yet, with or without the grain pass.
    quad_.draw(0x00FFFFFF, -1, -1, 2, 2);
    projection.release();
  }
  ember::setTextureMode(ember::TEXTURE_MODE_MODULATE, 0);
  if (grain) drawGrain(palette.colour(2));
}

void CanvasSurface::drawGrain(uint32_t tint) {
  ember::bindTexture(background_, 0);
  ember::ScreenProjection projection;
  projection.set(0, 0, 1, 0.56f);
  noiseShader_.begin();
  noiseShader_.beginPass(0);
  ember::setBlendMode(ember::DISABLED);
  noiseShader_.setMatrix(worldViewProjection, ember::currentTransform(ember::TRANSFORM_PROJECTION));
  noiseShader_.setTexture(inputBgTexture, background_);
  noiseShader_.setTexture(inputNoiseTexture, noise_);
  noiseShader_.setTexture(inputNoisePermTexture, permutation_);
  noiseShader_.setFloat(noisePhase0Name, noisePhase0);
  noiseShader_.setFloat(noisePhase1Name, noisePhase1);
  noiseShader_.commitChanges();
  quad_.draw(tint, -1, -1, 2, 2);
  noiseShader_.endPass();
  noiseShader_.end();
  projection.release();
}

void CanvasSurface::presentCanvas(bool presentNow, double nowMs) {
  target_->endDraw();
  ember::beginFrame();
  ember::clearFrame(0, 0);
  ember::resetRenderStates();
  ember::bindTexture(target_, 0);
  ember::setBlendMode(ember::DISABLED);
  ember::setTextureMode(ember::TEXTURE_MODE_MODULATE, 0);

  // y grows downward. Also the device's projection, so that the canvas
  // still shows the right way up when the effect is not loaded.
  const glm::mat4 projection = glm::orthoLH_ZO(-1.0f, 1.0f, 1.0f, -1.0f, -100.0f, 100.0f);
  ember::setTransform(ember::TRANSFORM_PROJECTION, &projection);
  paintShader_.setTechnique(paintTechnique);
  paintShader_.begin();
  paintShader_.beginPass(0);
  paintShader_.setMatrix(mWorldViewProjection, projection);
  if (paintShader_.isLoaded()) {
    paintShader_.setFloat(fTime, static_cast<float>(nowMs / 1000.0));
    paintShader_.setFloat(flip, -1.0f);
    paintShader_.setVector(bgColor, glm::vec4(2.0f));
    paintShader_.setFloat(canvasBrightness, 1.0f);
    paintShader_.setFloat(paintColorFactor, 2.4f);
    paintShader_.setFloat(bumpColorFactor, 3.3f);
    const float halfTexelX = 0.5f / static_cast<float>(canvasWidth);
    const float halfTexelY = 0.5f / static_cast<float>(canvasHeight);
    paintShader_.setVector(canvasArea, glm::vec4(paintedScale_, paintedScale_,
                                                 paintedScale_ - halfTexelX,
                                                 paintedScale_ - halfTexelY));
    paintShader_.commitChanges();
  }

  // A flat pass over the whole screen: whatever depth the back buffer holds
  // must not hide it.
  const bool depthTest = ember::setDepthTest(false);
  const float width = static_cast<float>(ember::displayWidth());
  const float height = static_cast<float>(ember::displayHeight());
  const float r = height > 0 ? (width / height) / wideAspect : 1.0f;
  if (r <= 1.0f) {
    quad_.draw(0xFFFFFFFF, -1, -r, 2, 2 * r);
  } else {
    const float a = (height / width) / 0.5625f;
    quad_.draw(0xFFFFFFFF, -a, -1, 2 * a, 2);
  }
  ember::setDepthTest(depthTest);
  paintShader_.endPass();
  paintShader_.end();
  if (presentNow) ember::endFrame();
}

void CanvasSurface::reloadEffects() {
  paintShader_.reload();
  noiseShader_.reload();
}
