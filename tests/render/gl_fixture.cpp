/*
 * Implements the shared render fixture: one headless display registered as a gtest environment, a
 * reset before each test to a black frame in pixel projection, and helpers that draw flat
 * rectangles and read pixels back. pixel() reads the whole back buffer on each call, so it
 * reflects every draw made before it. nearColour compares ARGB words channel by channel, and
 * solidTexture builds one-texel textures from ARGB values.
 */
#include "gl_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/platform.h"
#include "render/picture.h"
#include "render/screen_projection.h"
#include "render/vertex_buffer.h"
#include "support/headless_display.h"

// Registered during static initialisation, so the display exists before any test runs; the
// variable is never read.
[[maybe_unused]] ::testing::Environment* const display =
    addHeadlessDisplay(testDisplaySize, testDisplaySize);

void RenderTest::SetUp() {
  // Aborts the test if the environment could not create the display.
  ASSERT_TRUE(ember::displayCreated());
  ember::beginFrame();
  ember::clearFrame(0xFF000000, -1);
  ember::resetRenderStates();
  ember::ScreenProjection projection;
  // Maps pixel coordinates 0..64 onto the target, so drawRect and pixel() use the same units.
  projection.set(0, 0, testDisplaySize, testDisplaySize);
}

void RenderTest::TearDown() { ember::endFrame(); }

void RenderTest::drawRect(float x, float y, float w, float h, uint32_t colour, float z) {
  ember::VertexBuffer quad(4, ember::LAYOUT_24, ember::TRIANGLE_STRIP, 24);
  quad.setVertex24(0, {x, y, z, colour, 0, 0});
  quad.setVertex24(1, {x + w, y, z, colour, 1, 0});
  quad.setVertex24(2, {x, y + h, z, colour, 0, 1});
  quad.setVertex24(3, {x + w, y + h, z, colour, 1, 1});
  quad.draw(2, 4);
}

uint32_t RenderTest::pixel(int x, int y) {
  std::vector<uint8_t> pixels = ember::readBackBuffer();
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * testDisplaySize + x) * 4];
  // The back buffer bytes are RGBA, top row first; they are repacked here as alpha, red, green,
  // blue.
  return static_cast<uint32_t>(p[3]) << 24 | p[0] << 16 | p[1] << 8 | p[2];
}

::testing::AssertionResult nearColour(uint32_t expected, uint32_t actual, int tolerance) {
  // Any one byte differing by more than the tolerance fails, and the message gives both words in
  // hex.
  for (int shift = 0; shift < 32; shift += 8) {
    int a = (expected >> shift) & 0xFF, b = (actual >> shift) & 0xFF;
    if (std::abs(a - b) > tolerance) {
      char text[64];
      std::snprintf(text, sizeof text, "expected 0x%08X, got 0x%08X", expected, actual);
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

std::shared_ptr<ember::VelaTexture> solidTexture(uint32_t argb) {
  ember::Picture picture;
  picture.width = picture.height = 1;
  // Picture holds bytes as R, G, B, A, so the ARGB word is unpacked in that order.
  picture.rgba = {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
  auto texture = std::make_shared<ember::VelaTexture>();
  texture->loadPicture(picture);
  return texture;
}
