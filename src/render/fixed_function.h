// The built-in shader that stands in for the fixed-function pipeline: the
// world, view and projection transforms and up to three texture stages, each
// in one of the modes the render-state cache sets. Every draw without an
// effect pass of its own goes through it. Internal to the render core.
#pragma once

#include <glm/mat4x4.hpp>

namespace ember {

constexpr int fixedStageCount = 3;

// What a stage does with its colour: nothing (the stage and all after it are
// off), pass the vertex colour, pass the texture colour, or multiply them.
enum class StageColour { Disabled, Diffuse, Texture, Modulate };
// And with its alpha: nothing (the previous alpha passes on), the texture's
// alpha, or the texture's alpha times the vertex alpha.
enum class StageAlpha { Disabled, Texture, Modulate };

struct FixedFunctionState {
  glm::mat4 world{1.0f};
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  StageColour colour[fixedStageCount] = {StageColour::Modulate, StageColour::Disabled,
                                         StageColour::Disabled};
  StageAlpha alpha[fixedStageCount] = {StageAlpha::Texture, StageAlpha::Disabled,
                                       StageAlpha::Disabled};
};

// The state the next fixed-function draw uses; edited by the render states.
FixedFunctionState& fixedFunctionState();

// Compiles the built-in program and makes the white texture that empty
// stages sample. Called by createDisplay; false when the program does not
// build.
bool createFixedFunction();
void releaseFixedFunction();

// An effect pass between beginPass and endPass draws with its own program.
void setEffectPassActive(bool active);
// Right before a draw: unless an effect pass is active, binds the built-in
// program with the current state.
void prepareDraw();

// A 1 x 1 opaque white texture: what a stage without a texture samples.
unsigned whiteTexture();

// The GLSL that every vertex program of the render core includes: it turns a
// D3D clip position (y up, depth 0..1) into the GL one, turning y over so
// that row 0 of every framebuffer is the top of the picture.
const char* clipConversionSource();

}  // namespace ember
