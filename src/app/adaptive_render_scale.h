// The canvas's render scale of a show in a window, chosen from the time
// frames take to draw: lowered a step when the recent frames are over the
// frame budget, raised a step when they would still be well within it at
// the larger scale. The fill of the canvas grows with the square of the
// scale, which is what the step up is judged by; after each change the
// frames are counted afresh, so one slow frame does not move it.
#pragma once

#include <cstdint>
#include <optional>

class AdaptiveRenderScale {
 public:
  // In tenths: the scale moves a tenth at a time, from 0.6 to 1.
  static constexpr int lowestTenths = 6;
  static constexpr int highestTenths = 10;
  // Frames averaged before a change is considered.
  static constexpr int framesJudged = 20;

  // Starts at, and never rises above, `highest` (rounded down to a tenth,
  // and never below the lowest).
  explicit AdaptiveRenderScale(double budgetMs = 1000.0 / 30.0, float highest = 1.0f);

  // One frame drawn in `drawMs`; the new scale when it changes.
  std::optional<float> frameDrawn(uint32_t drawMs);
  float scale() const { return static_cast<float>(tenths_) / 10.0f; }

 private:
  double budgetMs_;
  int ceilingTenths_;
  int tenths_;
  double totalMs_ = 0;
  int frames_ = 0;
};
