// Every render test runs on one headless GL context with a display of
// 64 x 64 pixels, made once for the test program.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "render/display.h"
#include "render/render_states.h"
#include "render/vela_texture.h"

constexpr int testDisplaySize = 64;

class RenderTest : public ::testing::Test {
 protected:
  // Each test starts on a black, freshly reset frame in screen projection.
  void SetUp() override;
  void TearDown() override;

  // A rectangle in one colour at depth z of the current projection.
  static void drawRect(float x, float y, float w, float h, uint32_t colour, float z = 0);
  // The pixel at (x, y), top-left origin, as an ARGB word.
  static uint32_t pixel(int x, int y);
};

// A one-texel texture of one ARGB colour.
std::shared_ptr<ember::VelaTexture> solidTexture(uint32_t argb);

// Colour channels may differ by one step from rounding.
::testing::AssertionResult nearColour(uint32_t expected, uint32_t actual, int tolerance = 2);
#define EXPECT_COLOUR(expected, actual) EXPECT_TRUE(nearColour((expected), (actual)))
