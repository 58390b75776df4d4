// The frame timer of the show: milliseconds since the last reset, and the
// frame delta smoothed so that one slow frame does not make animations jump.
#pragma once

#include <cstdint>

#include "platform/show_clock.h"

class FrameClock {
 public:
  // Reads the time from `source`, which must outlive it.
  explicit FrameClock(const platform::ShowClock& source);

  void reset();
  // Once per frame.
  void tick();

  double now() const { return now_; }
  double deltaSeconds() const { return deltaSeconds_; }
  double deltaFrames() const { return deltaFrames_; }
  int64_t frameDelta() const { return frameDelta_; }

  // When positive, used instead of the show clock.
  int64_t overrideTime = 0;
  // Subtracted from the raw time.
  int64_t offset = 0;
  double speed = 1.0;

 private:
  const platform::ShowClock& source_;
  int64_t baseTick_ = 0;
  int64_t current_ = 0;
  int64_t previous_ = 0;
  int64_t frameDelta_ = 0;
  double frameRate_ = 60.0;
  double frameLength_ = 1000.0 / 60.0;
  double now_ = 0;
  double deltaSeconds_ = 0;
  double deltaFrames_ = 0;
  bool firstFrame_ = true;
};
