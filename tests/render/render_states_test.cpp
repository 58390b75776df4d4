#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "gl_fixture.h"
#include "render/picture.h"
#include "render/render_states.h"
#include "render/screen_quad.h"
#include "render/vela_texture.h"

using RenderStatesTest = RenderTest;

namespace {

float channel(uint32_t colour, int shift) { return ((colour >> shift) & 0xFF) / 255.0f; }

}  // namespace

// Each mode on a known destination and a half-transparent source, against
// the D3D definitions of its factors (colour channels only).
TEST_F(RenderStatesTest, EachBlendModeCombinesSourceAndDestinationAsItsFactorsSay) {
  const uint32_t source = 0x80C04020, destination = 0xFF4080C0;
  using Factor = float (*)(float s, float sa, float d);
  struct Row {
    int mode;
    Factor result;
  };
  const Row rows[] = {
      {ember::DISABLED, [](float s, float, float) { return s; }},
      {ember::ALPHA, [](float s, float sa, float d) { return s * sa + d * (1 - sa); }},
      {ember::ALPHA2, [](float s, float sa, float d) { return s * s + d * sa; }},
      {ember::ADDITIVE, [](float s, float, float d) { return s + d; }},
      {ember::SUBTRACTIVE, [](float s, float, float d) { return d * (1 - s); }},
      {ember::SCREEN, [](float s, float, float d) { return s * s + d * (1 - s); }},
      {ember::MULTIPLY, [](float s, float, float d) { return s * (1 - s) + d * s; }},
      {ember::SPECIAL, [](float s, float sa, float d) { return s * (1 - s) + d * (1 - sa); }},
  };
  for (const Row& row : rows) {
    ember::setBlendMode(ember::DISABLED);
    drawRect(0, 0, 64, 64, destination);
    ember::setBlendMode(row.mode);
    drawRect(0, 0, 64, 64, source);
    uint32_t expected = 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8) {
      float value = row.result(channel(source, shift), channel(source, 24), channel(destination, shift));
      expected |= uint32_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)) << shift;
    }
    EXPECT_TRUE(nearColour(expected, pixel(5, 5) | 0xFF000000)) << "mode " << row.mode;
  }
}

TEST_F(RenderStatesTest, ABlendModeIsAppliedOnceUntilTheNextReset) {
  ember::setBlendMode(ember::ALPHA);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  glDisable(GL_BLEND);  // behind the cache's back
  ember::setBlendMode(ember::ALPHA);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  ember::resetRenderStates();
  ember::setBlendMode(ember::ALPHA);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  ember::setBlendMode(9);  // no such mode: nothing applied
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

TEST_F(RenderStatesTest, TextureModesSelectVertexColourTextureOrTheirProduct) {
  ember::bindTexture(solidTexture(0xFF80FF40), 0);
  ember::ScreenQuad quad;
  const uint32_t vertexColour = 0xFF8080FF;

  quad.draw(vertexColour, 0, 0, 64, 64);  // after the reset every stage is off
  EXPECT_COLOUR(vertexColour, pixel(3, 3));
  ember::setTextureMode(ember::TEXTURE_MODE_TEXTURE, 0);
  quad.draw(vertexColour, 0, 0, 64, 64);
  EXPECT_COLOUR(0xFF80FF40, pixel(3, 3));
  ember::setTextureMode(ember::TEXTURE_MODE_MODULATE, 0);
  quad.draw(vertexColour, 0, 0, 64, 64);
  EXPECT_COLOUR(0xFF408040, pixel(3, 3));
  ember::setTextureMode(ember::TEXTURE_MODE_DIFFUSE, 0);
  quad.draw(vertexColour, 0, 0, 64, 64);
  EXPECT_COLOUR(vertexColour, pixel(3, 3));

  // Modulate multiplies alpha too: a half-transparent texel on a half-
  // transparent vertex blends at a quarter.
  ember::clearFrame(0xFF000000, 0);
  ember::bindTexture(solidTexture(0x80FFFFFF), 0);
  ember::setTextureMode(ember::TEXTURE_MODE_MODULATE, 0);
  ember::setBlendMode(ember::ALPHA);
  drawRect(0, 0, 64, 64, 0x80FFFFFF);
  EXPECT_COLOUR(0xFF404040, pixel(3, 3) | 0xFF000000);
}

TEST_F(RenderStatesTest, ABoundTextureIsNotBoundAgain) {
  auto texture = solidTexture(0xFFFFFFFF);
  ember::bindTexture(texture, 1);
  glActiveTexture(GL_TEXTURE1);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(GLuint(bound), texture->glTexture());
  glBindTexture(GL_TEXTURE_2D, 0);  // behind the cache's back
  ember::bindTexture(texture, 1);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(bound, 0);
  // A copy sharing the same GL texture counts as the same texture.
  ember::bindTexture(std::make_shared<ember::VelaTexture>(*texture), 1);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(bound, 0);
  glActiveTexture(GL_TEXTURE0);
}

// The left-handed camera at (0, 0, -5) looking at the origin with a 90 degree
// field of view: D3D puts world (1, 1, 0) at normalised (0.2, 0.2), that is
// pixel (38.4, 25.6) of the 64 x 64 target, up being the top.
TEST_F(RenderStatesTest, LeftHandedLookAtAndPerspectivePlacePointsAsD3dDoes) {
  glm::mat4 view = glm::lookAtLH(glm::vec3(0, 0, -5), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
  glm::mat4 projection = glm::perspectiveLH_ZO(glm::radians(90.0f), 1.0f, 1.0f, 100.0f);
  ember::setTransform(ember::TRANSFORM_VIEW, &view);
  ember::setTransform(ember::TRANSFORM_PROJECTION, &projection);
  drawRect(0.9f, 0.9f, 0.2f, 0.2f, 0xFFFFFFFF);
  EXPECT_COLOUR(0xFFFFFFFF, pixel(38, 25));
  EXPECT_COLOUR(0xFF000000, pixel(25, 38));
  EXPECT_COLOUR(0xFF000000, pixel(38, 38));
  EXPECT_COLOUR(0xFF000000, pixel(25, 25));

  // The world transform puts translation in the fourth row as D3D does.
  glm::mat4 world = glm::translate(glm::mat4(1.0f), glm::vec3(-2, 0, 0));
  EXPECT_EQ(world[3][0], -2.0f);
  ember::setTransform(ember::TRANSFORM_WORLD, &world);
  drawRect(0.9f, 0.9f, 0.2f, 0.2f, 0xFFFF0000);  // now at world (-1, 1, 0)
  EXPECT_COLOUR(0xFFFF0000, pixel(25, 25));
}

TEST_F(RenderStatesTest, TheTextureModeCacheIsOneValueForAllStages) {
  ember::bindTexture(solidTexture(0xFF808080), 0);
  ember::bindTexture(solidTexture(0xFFFF0000), 1);
  ember::setTextureMode(ember::TEXTURE_MODE_MODULATE, 0);
  ember::setTextureMode(ember::TEXTURE_MODE_MODULATE, 1);  // cached: stage 1 stays off
  drawRect(0, 0, 64, 64, 0xFFFFFFFF);
  EXPECT_COLOUR(0xFF808080, pixel(3, 3));
  ember::setTextureMode(ember::TEXTURE_MODE_TEXTURE, 1);  // stage 1 now shows its texture
  drawRect(0, 0, 64, 64, 0xFFFFFFFF);
  EXPECT_COLOUR(0xFFFF0000, pixel(3, 3));
}
