#include <gtest/gtest.h>

#include "platform/clock.h"
#include "timeline/frame_clock.h"

class FrameClockTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::useVirtualClock(1000); }
  void TearDown() override { platform::useRealClock(); }
};

TEST_F(FrameClockTest, FrameDeltasHaveAFloorOfFiveMilliseconds) {
  FrameClock clock;
  clock.tick();  // the first tick after a reset
  EXPECT_EQ(clock.frameDelta(), 5);
  platform::advanceVirtualClock(2);
  clock.tick();
  EXPECT_EQ(clock.frameDelta(), 5);
  EXPECT_DOUBLE_EQ(clock.now(), 2.0);
}

TEST_F(FrameClockTest, SmoothedDeltasSettleAtOneFrameAtSixtyHertz) {
  FrameClock clock;
  for (int frame = 0; frame < 600; ++frame) {
    // 1000 ms over 60 frames, as whole milliseconds: 16, 17, 17, ...
    platform::advanceVirtualClock((frame + 1) * 1000 / 60 - frame * 1000 / 60);
    clock.tick();
  }
  EXPECT_NEAR(clock.deltaFrames(), 1.0, 0.04);
  EXPECT_NEAR(clock.deltaSeconds(), 1.0 / 60, 0.0007);
}

TEST_F(FrameClockTest, OneLongFrameMovesTheSmoothedDeltaNinetyPercentOfTheWay) {
  FrameClock clock;
  clock.tick();
  const double before = clock.deltaFrames();
  platform::advanceVirtualClock(500);
  clock.tick();
  const double target = 500 / (1000.0 / 60);
  EXPECT_DOUBLE_EQ(clock.deltaFrames(), 0.1 * before + 0.9 * target);
}

TEST_F(FrameClockTest, SpeedAndOverrideScaleTheTime) {
  FrameClock clock;
  clock.speed = 0.5;
  platform::advanceVirtualClock(1000);
  clock.tick();
  EXPECT_DOUBLE_EQ(clock.now(), 500.0);
  clock.overrideTime = 1000 + 3000;  // base tick + 3 s
  clock.tick();
  EXPECT_DOUBLE_EQ(clock.now(), 1500.0);
}
