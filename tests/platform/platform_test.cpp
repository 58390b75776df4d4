/*
 * Covers the platform layer: choosing the largest display mode, ShowClock in virtual and real
 * form, a headless OpenGL 3.3 core context, and the quit and fatal-error path. Tests that use the
 * platform call initialise(true) first and shutdown() last.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "platform/platform.h"
#include "platform/show_clock.h"

TEST(DisplayModes, TheLargestAreaWinsAndTiesKeepTheFirstListed) {
  using platform::DisplayMode;
  // 1920×1080 and 1080×1920 tie at 2,073,600 pixels, so the earlier one wins with 60 Hz rather
  // than 75.
  std::vector<DisplayMode> modes = {
      {800, 600, 60, 22}, {1920, 1080, 60, 22}, {1080, 1920, 75, 22}, {1024, 768, 60, 22}};
  DisplayMode largest = platform::largestMode(modes);
  EXPECT_EQ(largest.width, 1920u);
  EXPECT_EQ(largest.refreshRate, 60u);
  // An empty list yields a mode of width 0.
  EXPECT_EQ(platform::largestMode({}).width, 0u);
}

TEST(ShowClock, VirtualTimeMovesOnlyWhenToldAndIsNeverZero) {
  platform::ShowClock clock = platform::ShowClock::virtualAt(0);
  EXPECT_TRUE(clock.isVirtual());
  // A virtual clock started at 0 reports 1, because 0 is passed over.
  EXPECT_EQ(clock.now(), 1u);
  clock.advance(40);
  EXPECT_EQ(clock.now(), 41u);
  clock.advance(0xFFFFFFFFu - 40);  // round to 0, which is passed over
  EXPECT_EQ(clock.now(), 1u);
}

TEST(ShowClock, RealTimeIgnoresAdvances) {
  platform::ShowClock clock = platform::ShowClock::real();
  EXPECT_FALSE(clock.isVirtual());
  clock.advance(1000000);
  // A real clock ignores advance() and reads well under 1,000,000 just after it is created.
  EXPECT_LT(clock.now(), 1000000u);
  EXPECT_NE(clock.now(), 0u);
}

TEST(HeadlessOutput, GivesACurrentOpenGl33CoreContext) {
  ASSERT_TRUE(platform::initialise(true));
  std::string error;
  auto output = platform::createHeadlessOutput(64, 32, error);
  ASSERT_NE(output, nullptr) << error;
  EXPECT_TRUE(output->headless());
  EXPECT_EQ(output->width(), 64);
  // epoxy reports version 3.3 as 33; the profile mask must show a core context.
  EXPECT_GE(epoxy_gl_version(), 33);
  EXPECT_FALSE(epoxy_is_desktop_gl() == 0);
  GLint profile = 0;
  glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
  EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
  // The output is released before the platform is shut down.
  output.reset();
  platform::shutdown();
}

TEST(Quit, TheFirstRequestedExitCodeStands) {
  ASSERT_TRUE(platform::initialise(true));
  EXPECT_FALSE(platform::quitPosted());
  // The fatal error requests exit code 1 first, so the later postQuit(0) does not replace it.
  platform::reportFatalError("Caption", "text");  // headless: standard error only
  platform::postQuit(0);
  EXPECT_TRUE(platform::quitPosted());
  EXPECT_EQ(platform::quitExitCode(), 1);
  // With a quit pending, peekEvent reports something waiting, yet getEvent hands out no event.
  EXPECT_TRUE(platform::peekEvent());
  platform::Event event;
  EXPECT_FALSE(platform::getEvent(event));
  platform::shutdown();
}
