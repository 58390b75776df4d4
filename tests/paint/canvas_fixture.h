// The canvas tests run on one headless GL context, made once for the test
// program, from the repository root so that data/ is where the show finds
// it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "paint/stroke.h"
#include "render/render_target.h"
#include "render/vela_texture.h"

class CanvasTest : public ::testing::Test {
 protected:
  // Each test starts with a display of 128 x 72 and fresh render states.
  void SetUp() override;
  void TearDown() override;

  // Makes the display w x h (the GL context stays).
  static void resizeDisplay(int width, int height);
  // An opaque white 4 x 4 texture: dabs show their colour exactly.
  static std::shared_ptr<ember::VelaTexture> whiteBrush();
  // A stroke through the given points, each in `colour` with dab size
  // `size`.
  static std::shared_ptr<Stroke> makeStroke(const std::vector<glm::vec3>& points,
                                            uint32_t colour = 0xFFFF0000, float size = 0.01f);

  // Pixels (ARGB) of a render target and of the back buffer, top-left
  // origin.
  static std::vector<uint32_t> targetPixels(ember::RenderTarget& target);
  static uint32_t screenPixel(int x, int y);
};

// Colour channels within `tolerance` steps of each other.
::testing::AssertionResult nearColour(uint32_t expected, uint32_t actual, int tolerance = 2);
