// Blend factors. The table of modes is kept exactly, including SCREEN with
// the source colour (not one) as its source factor. Two of the D3D factors
// have no GL counterpart: BOTHSRCALPHA and BOTHINVSRCALPHA set the source and
// the destination factor together, as the pairs (SRCALPHA, INVSRCALPHA) and
// (INVSRCALPHA, SRCALPHA). Both appear here only as destination factors, and
// there they take the destination half of their pair while the source factor
// stays as the table gives it:
//   ALPHA2  (SRCCOLOR, BOTHINVSRCALPHA) -> (GL_SRC_COLOR, GL_SRC_ALPHA)
//   SPECIAL (INVSRCCOLOR, BOTHSRCALPHA) -> (GL_ONE_MINUS_SRC_COLOR,
//                                           GL_ONE_MINUS_SRC_ALPHA)
// The blend equation stays at the default, add; the same factors apply to
// colour and alpha.
#include "render/render_states.h"

#include <epoxy/gl.h>

#include "render/fixed_function.h"
#include "render/vela_texture.h"

namespace ember {
namespace {

constexpr int noBlendMode = 8;
constexpr int noTextureMode = 3;

struct BlendFactors {
  GLenum source;
  GLenum destination;
};

// Modes 1 to 7; mode 0 only switches blending off.
constexpr BlendFactors blendFactors[8] = {
    {GL_ONE, GL_ZERO},
    {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
    {GL_SRC_COLOR, GL_SRC_ALPHA},
    {GL_ONE, GL_ONE},
    {GL_ZERO, GL_ONE_MINUS_SRC_COLOR},
    {GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR},
    {GL_ONE_MINUS_SRC_COLOR, GL_SRC_COLOR},
    {GL_ONE_MINUS_SRC_COLOR, GL_ONE_MINUS_SRC_ALPHA},
};

int currentBlend = noBlendMode;
int currentTextureMode = noTextureMode;
std::shared_ptr<const GlTexture> boundTextures[boundTextureStages];

void unbindStage(int stage) {
  glActiveTexture(GL_TEXTURE0 + stage);
  glBindTexture(GL_TEXTURE_2D, whiteTexture());
}

}  // namespace

bool setDepthTest(bool enabled) {
  const bool was = glIsEnabled(GL_DEPTH_TEST);
  if (enabled) glEnable(GL_DEPTH_TEST);
  else glDisable(GL_DEPTH_TEST);
  return was;
}

void setBlendMode(int mode) {
  if (mode == currentBlend) return;
  if (mode == DISABLED) {
    glDisable(GL_BLEND);
  } else if (mode > DISABLED && mode <= SPECIAL) {
    glEnable(GL_BLEND);
    glBlendFunc(blendFactors[mode].source, blendFactors[mode].destination);
  }
  currentBlend = mode;
}

void setTextureMode(int mode, int stage) {
  if (mode == currentTextureMode) return;
  if (stage >= 0 && stage < fixedStageCount) {
    FixedFunctionState& state = fixedFunctionState();
    switch (mode) {
      case TEXTURE_MODE_DIFFUSE:
        state.colour[stage] = StageColour::Diffuse;
        break;
      case TEXTURE_MODE_TEXTURE:
        state.colour[stage] = StageColour::Texture;
        break;
      case TEXTURE_MODE_MODULATE:
        state.colour[stage] = StageColour::Modulate;
        state.alpha[stage] = StageAlpha::Modulate;
        break;
      default:
        break;
    }
  }
  currentTextureMode = mode;
}

void bindTexture(const std::shared_ptr<VelaTexture>& texture, int stage) {
  if (stage < 0 || stage >= boundTextureStages) return;
  std::shared_ptr<const GlTexture> object = texture ? texture->sharedTexture() : nullptr;
  if (object == boundTextures[stage]) return;
  boundTextures[stage] = object;
  if (texture) texture->bind(stage);
  else unbindStage(stage);
}

void setTransform(int kind, const glm::mat4* matrix) {
  glm::mat4 value = matrix ? *matrix : glm::mat4(1.0f);
  FixedFunctionState& state = fixedFunctionState();
  switch (kind) {
    case TRANSFORM_WORLD: state.world = value; break;
    case TRANSFORM_VIEW: state.view = value; break;
    case TRANSFORM_PROJECTION: state.projection = value; break;
    default: break;
  }
}

void resetRenderStates() {
  currentBlend = noBlendMode;
  currentTextureMode = noTextureMode;
  setBlendMode(DISABLED);
  setTextureMode(TEXTURE_MODE_MODULATE, 0);
  for (int kind = TRANSFORM_WORLD; kind <= TRANSFORM_PROJECTION; ++kind)
    setTransform(kind, nullptr);
  for (auto& entry : boundTextures) entry.reset();
  FixedFunctionState& state = fixedFunctionState();
  for (int stage = 0; stage < fixedStageCount; ++stage) {
    unbindStage(stage);
    setTextureMode(TEXTURE_MODE_DIFFUSE, stage);
    state.colour[stage] = StageColour::Disabled;
    state.alpha[stage] = StageAlpha::Disabled;
  }
}

void forgetRenderStates() {
  currentBlend = noBlendMode;
  currentTextureMode = noTextureMode;
  for (auto& entry : boundTextures) entry.reset();
  fixedFunctionState() = FixedFunctionState{};
}

int currentBlendMode() { return currentBlend; }

glm::mat4 currentTransform(int kind) {
  const FixedFunctionState& state = fixedFunctionState();
  switch (kind) {
    case TRANSFORM_VIEW: return state.view;
    case TRANSFORM_PROJECTION: return state.projection;
    default: return state.world;
  }
}

}  // namespace ember
