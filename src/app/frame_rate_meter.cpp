/*
 * Accumulates frame times from the real clock and turns them into a one-line summary.
 * framePresented tracks the first and last time, the longest gap and the per-second counts; report
 * formats them.
 */
#include "app/frame_rate_meter.h"

#include <algorithm>
#include <cstdio>

void FrameRateMeter::framePresented(uint32_t nowMs) {
  if (!started_) {
    started_ = true;
    firstMs_ = secondStartMs_ = nowMs;
  }
  // The first frame has no predecessor, so no gap is measured for it.
  if (frames_ > 0) longestFrameMs_ = std::max(longestFrameMs_, nowMs - lastMs_);
  lastMs_ = nowMs;
  ++frames_;
  ++framesThisSecond_;
  // Whole seconds only: a second's count is known once the next begins.
  while (nowMs - secondStartMs_ >= 1000) {
    // Each pass of the loop closes one elapsed second. After a 2500 ms stall, the first closed
    // second holds the frames so far, including this one; the next closes with zero.
    if (slowestSecond_ < 0 || framesThisSecond_ < slowestSecond_) slowestSecond_ = framesThisSecond_;
    framesThisSecond_ = 0;
    secondStartMs_ += 1000;
  }
}

std::string FrameRateMeter::report() const {
  if (!started_) return "";
  const double seconds = (lastMs_ - firstMs_) / 1000.0;
  char text[160];
  // The rate counts intervals, not frames: 61 frames over 1.0 s give 60 a second.
  std::snprintf(text, sizeof text, "Frames: %d in %.1f s, %.1f a second", frames_, seconds,
                seconds > 0 ? (frames_ - 1) / seconds : 0.0);
  std::string out = text;
  if (slowestSecond_ >= 0) {
    std::snprintf(text, sizeof text, "; the slowest second had %d", slowestSecond_);
    out += text;
  }
  if (frames_ > 1) {
    std::snprintf(text, sizeof text, "; the longest frame took %u ms", longestFrameMs_);
    out += text;
  }
  return out + ".\n";
}
