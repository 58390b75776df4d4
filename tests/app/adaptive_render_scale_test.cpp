#include "app/adaptive_render_scale.h"

#include <gtest/gtest.h>

namespace {

// Feeds `frames` frames of `drawMs` each; the scale afterwards.
float drawFrames(AdaptiveRenderScale& scale, int frames, uint32_t drawMs) {
  for (int i = 0; i < frames; ++i) scale.frameDrawn(drawMs);
  return scale.scale();
}

}  // namespace

TEST(AdaptiveRenderScale, DropsAStepAtATimeWhileFramesAreSlowButNeverBelowTheLowest) {
  AdaptiveRenderScale scale(33.3);
  EXPECT_FLOAT_EQ(drawFrames(scale, AdaptiveRenderScale::framesJudged, 60), 0.9f);
  EXPECT_FLOAT_EQ(drawFrames(scale, AdaptiveRenderScale::framesJudged, 60), 0.8f);
  EXPECT_FLOAT_EQ(drawFrames(scale, 20 * AdaptiveRenderScale::framesJudged, 60), 0.6f);
}

TEST(AdaptiveRenderScale, OneSlowFrameAmongQuickOnesChangesNothing) {
  AdaptiveRenderScale scale(33.3);
  scale.frameDrawn(300);
  EXPECT_FLOAT_EQ(drawFrames(scale, 4 * AdaptiveRenderScale::framesJudged, 20), 1.0f);
}

TEST(AdaptiveRenderScale, NeverRisesAboveItsCeiling) {
  AdaptiveRenderScale scale(33.3, 0.75f);
  EXPECT_FLOAT_EQ(scale.scale(), 0.7f);
  EXPECT_FLOAT_EQ(drawFrames(scale, 10 * AdaptiveRenderScale::framesJudged, 1), 0.7f);
  EXPECT_FLOAT_EQ(AdaptiveRenderScale(33.3, 0.2f).scale(), 0.6f);
}

TEST(AdaptiveRenderScale, RisesOnlyWhileTheLargerScaleWouldStillFit) {
  AdaptiveRenderScale scale(33.3);
  drawFrames(scale, 20 * AdaptiveRenderScale::framesJudged, 100);
  ASSERT_FLOAT_EQ(scale.scale(), 0.6f);
  // At the budget: neither down nor, since 0.7 would be a third slower, up.
  EXPECT_FLOAT_EQ(drawFrames(scale, 5 * AdaptiveRenderScale::framesJudged, 33), 0.6f);
  // Quick frames take it back up, a step each time, to the full scale.
  EXPECT_FLOAT_EQ(drawFrames(scale, AdaptiveRenderScale::framesJudged, 10), 0.7f);
  EXPECT_FLOAT_EQ(drawFrames(scale, 10 * AdaptiveRenderScale::framesJudged, 10), 1.0f);
}
