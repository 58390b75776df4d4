// What takes the show's output as it is made: the screenshots, and a
// recorder. The driver calls every observer once per playing frame, with the
// audio rendered for that frame first and the presented picture after.
#pragma once

#include <cstdint>
#include <string>

class FrameObserver {
 public:
  virtual ~FrameObserver() = default;
  // How long the show is expected to last: before its first frame, and
  // again whenever the estimate is corrected.
  virtual void showLength(int64_t expectedMs) { (void)expectedMs; }
  // Offline audio only: the interleaved stereo frames the mixer rendered for
  // the frame being made (at the output rate), in order and without gaps.
  virtual void audioRendered(const float* samples, int frames) {
    (void)samples;
    (void)frames;
  }
  // Right after a playing frame was presented: the back buffer still holds
  // it. `showTimeMs` is the frame clock's time of the frame.
  virtual void framePresented(double showTimeMs) = 0;
  // An utterance was heard to its end: its words, and the show times of its
  // first and last sound.
  virtual void utteranceHeard(const std::string& text, int64_t startMs, int64_t endMs) {
    (void)text;
    (void)startMs;
    (void)endMs;
  }
};
