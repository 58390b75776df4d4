/*
 * Turns the show clock into frame time: tick takes the raw time, less offset and the reset
 * baseline, scales it by speed and smooths the frame delta.
 */
#include "timeline/frame_clock.h"

#include <algorithm>

FrameClock::FrameClock(const platform::ShowClock& source) : source_(source) { reset(); }

void FrameClock::reset() {
  speed = 1.0;
  baseTick_ = source_.now();
  current_ = 0;
  previous_ = 0;
  firstFrame_ = true;
  offset = 0;
  now_ = 0;
}

void FrameClock::tick() {
  int64_t raw = overrideTime > 0 ? overrideTime : static_cast<int64_t>(source_.now());
  raw = std::max<int64_t>(raw - offset, 0);
  const int64_t former = current_;
  // Speed is cut to hundredths: 1.5 turns 1000 ms into 1500.
  current_ = (raw - baseTick_) * static_cast<int64_t>(speed * 100) / 100;
  previous_ = firstFrame_ ? current_ : former;
  firstFrame_ = false;
  // At least 5 ms, even on the first tick, where the delta is 0.
  frameDelta_ = std::max<int64_t>(current_ - previous_, 5);
  now_ = static_cast<double>(current_);
  const double frames = frameDelta_ / frameLength_;
  deltaFrames_ = 0.1 * deltaFrames_ + 0.9 * frames;
  deltaSeconds_ = 0.1 * deltaSeconds_ + 0.9 * (frames / frameRate_);
}
