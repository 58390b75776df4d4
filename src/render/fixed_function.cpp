/*
 * Emulates fixed-function drawing with one built-in GLSL program. createFixedFunction compiles it,
 * looks up its uniforms, points its samplers at units 0-2 and binds a 1x1 white texture to each of
 * those units, so a stage with nothing bound samples white. prepareDraw copies the matrices and
 * per-stage colour and alpha modes from the shared FixedFunctionState into the program, unless an
 * effect pass is active, in which case the effect's own program stays in use. After
 * releaseFixedFunction, prepareDraw does nothing until the program is created again.
 */
#include "render/fixed_function.h"

#include <epoxy/gl.h>

#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "platform/debug_print.h"
#include "render/gl_object.h"
#include "render/program_builder.h"

namespace ember {
namespace {

// Turns a D3D clip position into a GL one: y is flipped, and z moves from D3D's 0..w range to GL's
// -w..w, e.g. z = 0 becomes -w and z = w stays w. Effect files get the same text through
// clipConversionSource().
constexpr const char* clipConversion = R"(
vec4 d3dToGlClip(vec4 p) {
  return vec4(p.x, -p.y, 2.0 * p.z - p.w, p.w);
}
)";

// Positions go through world, then view, then projection, with the matrices multiplying column
// vectors from the left.
constexpr const char* vertexSource = R"(
uniform mat4 u_world;
uniform mat4 u_view;
uniform mat4 u_projection;
in vec3 a_position;
in vec4 a_colour;
in vec2 a_texCoord0;
in vec2 a_texCoord1;
out vec4 v_colour;
out vec2 v_texCoord0;
out vec2 v_texCoord1;
void main() {
  gl_Position = d3dToGlClip(u_projection * u_view * u_world * vec4(a_position, 1.0));
  v_colour = a_colour;
  v_texCoord0 = a_texCoord0;
  v_texCoord1 = a_texCoord1;
}
)";

// Stage s samples unit s with texture coordinate set 0 for stage 0 and set 1
// for the others (layouts with one set feed set 0 to both). Colour modes:
// 0 off, 1 vertex colour, 2 texture, 3 texture times vertex colour. Alpha
// modes: 0 pass on, 1 texture, 2 texture times vertex alpha.
constexpr const char* fragmentSource = R"(
uniform sampler2D u_stage[3];
uniform int u_colourMode[3];
uniform int u_alphaMode[3];
in vec4 v_colour;
in vec2 v_texCoord0;
in vec2 v_texCoord1;
out vec4 fragColour;
vec4 applyStage(int s, vec4 texel, vec4 current) {
  vec3 colour = u_colourMode[s] == 1 ? v_colour.rgb
              : u_colourMode[s] == 2 ? texel.rgb
              : texel.rgb * v_colour.rgb;
  float alpha = u_alphaMode[s] == 1 ? texel.a
              : u_alphaMode[s] == 2 ? texel.a * v_colour.a
              : current.a;
  return vec4(colour, alpha);
}
void main() {
  vec4 current = v_colour;
  if (u_colourMode[0] != 0) {
    current = applyStage(0, texture(u_stage[0], v_texCoord0), current);
    if (u_colourMode[1] != 0) {
      current = applyStage(1, texture(u_stage[1], v_texCoord1), current);
      if (u_colourMode[2] != 0)
        current = applyStage(2, texture(u_stage[2], v_texCoord1), current);
    }
  }
  fragColour = current;
}
)";

// Each location stays -1 until the program is built; a -1 location makes the glUniform calls
// ignore the value.
struct Uniforms {
  GLint world = -1, view = -1, projection = -1;
  GLint colourMode = -1, alphaMode = -1;
};

FixedFunctionState state;
GlObject program;
GlObject white;
Uniforms uniforms;
// While true, prepareDraw leaves the bound program and its uniforms to the effect pass.
bool effectPassActive = false;

}  // namespace

FixedFunctionState& fixedFunctionState() { return state; }

const char* clipConversionSource() { return clipConversion; }

bool createFixedFunction() {
  std::string log;
  // On a compile or link failure the log is printed and false returned, leaving the program empty.
  program = buildProgram(std::string(clipConversion) + vertexSource, fragmentSource, log);
  if (!program) {
    noticePrint("Built-in shader: %s\n", log.c_str());
    return false;
  }
  GLuint name = program.get();
  uniforms.world = glGetUniformLocation(name, "u_world");
  uniforms.view = glGetUniformLocation(name, "u_view");
  uniforms.projection = glGetUniformLocation(name, "u_projection");
  uniforms.colourMode = glGetUniformLocation(name, "u_colourMode");
  uniforms.alphaMode = glGetUniformLocation(name, "u_alphaMode");
  glUseProgram(name);
  const GLint units[fixedStageCount] = {0, 1, 2};
  // A program keeps its sampler values, so sampler s is pointed at unit s once here and never
  // again.
  glUniform1iv(glGetUniformLocation(name, "u_stage"), fixedStageCount, units);

  // With this texture bound, a texel is opaque white, so mode 3 reduces to the vertex colour
  // alone.
  white = makeGlTexture();
  const unsigned char texel[4] = {255, 255, 255, 255};
  glBindTexture(GL_TEXTURE_2D, white.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  for (int unit = 0; unit < fixedStageCount; ++unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, white.get());
  }
  // Unit 0 is made active again after binding the white texture to every unit.
  glActiveTexture(GL_TEXTURE0);
  // A fresh program starts with no effect pass active.
  effectPassActive = false;
  return true;
}

void releaseFixedFunction() {
  program.reset();
  white.reset();
  effectPassActive = false;
}

void setEffectPassActive(bool active) { effectPassActive = active; }

void prepareDraw() {
  // Does nothing before createFixedFunction or after a failure or release, since the program is
  // then empty.
  if (effectPassActive || !program) return;
  glUseProgram(program.get());
  // GL_FALSE: glm already stores matrices column by column, as GL expects.
  glUniformMatrix4fv(uniforms.world, 1, GL_FALSE, glm::value_ptr(state.world));
  glUniformMatrix4fv(uniforms.view, 1, GL_FALSE, glm::value_ptr(state.view));
  glUniformMatrix4fv(uniforms.projection, 1, GL_FALSE, glm::value_ptr(state.projection));
  GLint colour[fixedStageCount];
  GLint alpha[fixedStageCount];
  // The per-stage modes are converted to GLint for glUniform1iv.
  for (int stage = 0; stage < fixedStageCount; ++stage) {
    colour[stage] = static_cast<GLint>(state.colour[stage]);
    alpha[stage] = static_cast<GLint>(state.alpha[stage]);
  }
  glUniform1iv(uniforms.colourMode, fixedStageCount, colour);
  glUniform1iv(uniforms.alphaMode, fixedStageCount, alpha);
}

unsigned whiteTexture() { return white.get(); }

}  // namespace ember
