// The cache of device state set around every draw: blend mode, texture mode
// per stage, the texture bound to each stage and the three transforms.
// Main thread only.
#pragma once

#include <memory>

#include <glm/mat4x4.hpp>

namespace ember {

class VelaTexture;

enum BlendMode {
  DISABLED = 0,
  ALPHA = 1,
  ALPHA2 = 2,
  ADDITIVE = 3,
  SUBTRACTIVE = 4,
  SCREEN = 5,
  MULTIPLY = 6,
  SPECIAL = 7,
};

enum TextureMode {
  TEXTURE_MODE_DIFFUSE = 0,   // vertex colour only
  TEXTURE_MODE_TEXTURE = 1,   // texture colour only
  TEXTURE_MODE_MODULATE = 2,  // texture times vertex colour, colour and alpha
};

enum TransformKind {
  TRANSFORM_WORLD = 0,
  TRANSFORM_VIEW = 1,
  TRANSFORM_PROJECTION = 2,
};

constexpr int boundTextureStages = 32;

// Applies a blend mode 0-7 unless it is the current one; above 7 nothing.
void setBlendMode(int mode);
// Applies a texture mode 0-2 to a stage unless it is the current mode (one
// value for all stages, whatever the stage).
void setTextureMode(int mode, int stage);
// Binds a texture to a stage unless that stage already holds it; an empty
// pointer leaves the stage without a texture.
void bindTexture(const std::shared_ptr<VelaTexture>& texture, int stage);
// Sets the world, view or projection transform; null means identity.
void setTransform(int kind, const glm::mat4* matrix);
// Switches the depth test (on by default) and returns whether it was on, so
// that flat passes drawn in one plane can switch it off and restore it.
bool setDepthTest(bool enabled);
// Puts every cached state into a known state: blending off, every stage off
// (untextured draws show the vertex colour), identity transforms, no
// textures.
void resetRenderStates();

// Forgets every cached value and binding without touching GL; the display
// calls it when it is made and released.
void forgetRenderStates();

// The current values, for those who must restore them.
int currentBlendMode();
glm::mat4 currentTransform(int kind);

}  // namespace ember
