#include "paint/stroke_renderer.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "paint/canvas_surface.h"
#include "render/data_path.h"
#include "render/render_states.h"

namespace {

// Names made once: set every frame, they must not allocate.
const std::string techniquePaintStrokePics = "PaintStrokePics";
const std::string worldViewProjection = "g_mWorldViewProjection";
const std::string identity = "g_mIdentity";

}  // namespace

StrokeRenderer::StrokeRenderer() { effect_.load(ember::dataPath("fx/paint.fx")); }

void StrokeRenderer::setCamera(const Waypoint& camera) {
  ember::setTransform(ember::TRANSFORM_WORLD, nullptr);
  ember::setTransform(ember::TRANSFORM_VIEW, nullptr);
  volume_.view = viewMatrix(camera);
  const float aspect = static_cast<float>(canvasWidth) / static_cast<float>(canvasHeight);
  volume_.projection = glm::perspectiveLH_ZO(fieldOfView, aspect, nearLimit, farLimit);
  ember::setTransform(ember::TRANSFORM_PROJECTION, &volume_.projection);
  volume_.nearLimit = nearLimit;
  volume_.farLimit = farLimit;
  // Row vectors: view first, then projection; GLM writes that the other way.
  volume_.viewProjection = volume_.projection * volume_.view;
}

void StrokeRenderer::beginStrokes() {
  techniqueName_ = techniquePaintStrokePics;
  // Dabs are flat and unordered in depth: no culling (the device's default)
  // and no depth test; alpha blended, brush texture times dab colour.
  depthTestBefore_ = ember::setDepthTest(false);
  ember::setBlendMode(ember::ALPHA);
  ember::setTextureMode(ember::TEXTURE_MODE_MODULATE, 0);
  effect_.setTechnique(techniqueName_);
  effect_.begin();
  effect_.beginPass(0);
  effect_.setMatrix(worldViewProjection, volume_.projection);
  effect_.setMatrix(identity, glm::mat4(1.0f));
  effect_.commitChanges();
  active_ = true;
}

void StrokeRenderer::endStrokes() {
  effect_.endPass();
  effect_.end();
  // Back to what the rest of the drawing expects.
  ember::setDepthTest(depthTestBefore_);
  active_ = false;
}
