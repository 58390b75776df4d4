/*
 * Runs FrameClock on a virtual ShowClock started at 1000 ms and advanced by hand. The tests check
 * the floor on frame deltas, how smoothed deltas move toward the newest one, and how speed and
 * overrideTime scale the time that now() reports.
 */
#include <gtest/gtest.h>

#include "platform/show_clock.h"
#include "timeline/frame_clock.h"

class FrameClockTest : public ::testing::Test {
 protected:
  platform::ShowClock time = platform::ShowClock::virtualAt(1000);
  FrameClock clock{time};
};

TEST_F(FrameClockTest, FrameDeltasHaveAFloorOfFiveMilliseconds) {
  clock.tick();  // the first tick after a reset
  EXPECT_EQ(clock.frameDelta(), 5);
  time.advance(2);
  clock.tick();
  EXPECT_EQ(clock.frameDelta(), 5);
  // now() counts from the reset tick at 1000 ms, so 2 ms later it reads 2.
  EXPECT_DOUBLE_EQ(clock.now(), 2.0);
}

TEST_F(FrameClockTest, SmoothedDeltasSettleAtOneFrameAtSixtyHertz) {
  for (int frame = 0; frame < 600; ++frame) {
    // 1000 ms over 60 frames, as whole milliseconds: 16, 17, 17, ...
    time.advance((frame + 1) * 1000 / 60 - frame * 1000 / 60);
    clock.tick();
  }
  EXPECT_NEAR(clock.deltaFrames(), 1.0, 0.04);
  EXPECT_NEAR(clock.deltaSeconds(), 1.0 / 60, 0.0007);
}

TEST_F(FrameClockTest, OneLongFrameMovesTheSmoothedDeltaNinetyPercentOfTheWay) {
  clock.tick();
  const double before = clock.deltaFrames();
  time.advance(500);
  clock.tick();
  // 500 ms at 1000/60 ms a frame is 30 frames.
  const double target = 500 / (1000.0 / 60);
  EXPECT_DOUBLE_EQ(clock.deltaFrames(), 0.1 * before + 0.9 * target);
}

TEST_F(FrameClockTest, SpeedAndOverrideScaleTheTime) {
  clock.speed = 0.5;
  time.advance(1000);
  clock.tick();
  EXPECT_DOUBLE_EQ(clock.now(), 500.0);
  clock.overrideTime = 1000 + 3000;  // base tick + 3 s
  clock.tick();
  // overrideTime 4000 is 3000 ms past the base, halved by speed to 1500.
  EXPECT_DOUBLE_EQ(clock.now(), 1500.0);
}
