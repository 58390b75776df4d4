/*
 * Checks the display layer on the shared 64 x 64 headless context: how clearFrame's flags decide
 * between clearing colour and depth, how ScreenProjection maps coordinates, that endFrame holds
 * back a frame with a pending GL error, that screenshots are PNGs of the back buffer, and how a
 * failed createDisplay reports and tears down. Each TEST_F starts from RenderTest's black frame.
 * The last test has no fixture and rebuilds the display at testDisplaySize itself, because the
 * tests after it need that display.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>
#include <stb_image.h>

#include "gl_fixture.h"
#include "platform/platform.h"
#include "render/display.h"
#include "render/screen_projection.h"
#include "support/temp_dir.h"

using DisplayTest = RenderTest;

TEST_F(DisplayTest, ClearingTheTargetOnlyKeepsTheDepthBuffer) {
  drawRect(0, 0, 64, 64, 0xFFFFFFFF, -50);  // depth 0.25
  // A last argument of 0 clears only the colour, so the white rectangle's depth stays in the
  // buffer and hides the next draw.
  ember::clearFrame(0xFFFF0000, 0);
  EXPECT_COLOUR(0xFFFF0000, pixel(10, 10));
  drawRect(0, 0, 64, 64, 0xFF00FF00, 0);  // depth 0.5: behind what is still there
  EXPECT_COLOUR(0xFFFF0000, pixel(10, 10));

  ember::clearFrame(ember::FrameColour{0xFF0000FF}, 0xFFFFFFF8);  // low bits 0: target only
  drawRect(0, 0, 64, 64, 0xFF00FF00, 0);
  EXPECT_COLOUR(0xFF0000FF, pixel(10, 10));

  // -1 sets every flag bit, so depth is cleared as well and the green rectangle at depth 0.5 now
  // passes.
  ember::clearFrame(0xFFFF0000, -1);
  drawRect(0, 0, 64, 64, 0xFF00FF00, 0);
  EXPECT_COLOUR(0xFF00FF00, pixel(10, 10));
}

TEST_F(DisplayTest, TheCanvasProjectionMapsUnitWidthWithYDownward) {
  ember::ScreenProjection projection;
  // A 1 x 0.56 space spread over 64 pixels: 0.25 wide is 16 columns and 0.14 / 0.56 x 64 = 16
  // rows, so (15,15) is inside and (17,17) is outside.
  projection.set(0, 0, 1, 0.56f);
  // The top quarter of the unit-wide space, 0.14 high: the top 16 rows.
  drawRect(0, 0, 0.25f, 0.14f, 0xFFFFFFFF);
  EXPECT_COLOUR(0xFFFFFFFF, pixel(1, 1));
  EXPECT_COLOUR(0xFFFFFFFF, pixel(15, 15));
  EXPECT_COLOUR(0xFF000000, pixel(17, 17));
  EXPECT_COLOUR(0xFF000000, pixel(1, 62));
}

TEST_F(DisplayTest, AFrameWithAGlErrorIsNotPresented) {
  // Leaves a GL error pending, so endFrame returns -1 instead of presenting; a clean frame
  // afterwards returns 0.
  glEnable(0xDEAD);
  EXPECT_EQ(ember::endFrame(), -1);
  ember::beginFrame();
  EXPECT_EQ(ember::endFrame(), 0);
  // Reopens a frame so that TearDown's endFrame has one to close.
  ember::beginFrame();
}

TEST_F(DisplayTest, AScreenshotIsAPngOfTheBackBuffer) {
  TempDir dir;
  drawRect(0, 0, 32, 64, 0xFFFF8000);
  ASSERT_TRUE(ember::writeScreenshot("shot.png"));
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load("shot.png", &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(width, testDisplaySize);
  EXPECT_EQ(height, testDisplaySize);
  // The orange rectangle covers x 0..31, so the first pixel's bytes are red 0xFF and green 0x80,
  // while pixel 40 of the top row lies outside it and stays black.
  EXPECT_EQ(pixels[0], 0xFF);
  EXPECT_EQ(pixels[1], 0x80);
  EXPECT_EQ(pixels[40 * 4], 0);
  stbi_image_free(pixels);
  EXPECT_FALSE(ember::writeScreenshot("no/such/dir/shot.png"));
}

TEST(Display, AFailedCreationReportsAndLeavesNoDisplay) {
  platform::GlOutput* output = ember::device();
  ASSERT_NE(output, nullptr);
  testing::internal::CaptureStderr();
  // A 0 x 0 size makes creation fail with -1; afterwards device() is null and beginFrame refuses
  // with -1.
  EXPECT_EQ(ember::createDisplay(*output, 0, 0, 60), -1);
  EXPECT_FALSE(ember::displayCreated());
  EXPECT_EQ(ember::device(), nullptr);
  EXPECT_EQ(ember::beginFrame(), -1);
  ember::releaseDisplay();  // nothing to release
  std::string report = testing::internal::GetCapturedStderr();
  // The stderr report names the init step and both failures, and the failure also posts a quit
  // request.
  EXPECT_NE(report.find("Init"), std::string::npos);
  EXPECT_NE(report.find("OpenGL failed to initialize."), std::string::npos);
  EXPECT_NE(report.find("OpenGL device not initialized."), std::string::npos);
  EXPECT_TRUE(platform::quitPosted());
  // ASSERT, so a failed rebuild stops here instead of letting every later render test fail.
  ASSERT_EQ(ember::createDisplay(*output, testDisplaySize, testDisplaySize, 60), 0);
}
