// How fast the show really played: frames counted against the real clock
// (in headless runs too, where the show's own clock is virtual), reported
// at the end as the average and the slowest whole second.
#pragma once

#include <cstdint>
#include <string>

class FrameRateMeter {
 public:
  // One frame presented at real time `nowMs`.
  void framePresented(uint32_t nowMs);
  // "Frames: N in S s, F a second; the slowest second had K; the longest
  // frame took M ms." Empty before the first frame.
  std::string report() const;

 private:
  bool started_ = false;
  uint32_t firstMs_ = 0;
  uint32_t lastMs_ = 0;
  uint32_t secondStartMs_ = 0;
  int frames_ = 0;
  int framesThisSecond_ = 0;
  int slowestSecond_ = -1;  // none finished yet
  uint32_t longestFrameMs_ = 0;
};
