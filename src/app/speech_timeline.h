// Show times of the voice: its channel counts frames from its own start;
// the frame it had reached at the show's first frame is show time 0 of
// what is heard, as in a recording's file.
#pragma once

#include <cstdint>
#include <optional>

class SpeechTimeline {
 public:
  // Once, when the show's first frame has its audio.
  void begin(uint64_t channelFrame) {
    if (!origin_) origin_ = channelFrame;
  }
  bool begun() const { return origin_.has_value(); }
  // The show time, in milliseconds, of a channel frame (0 before begin).
  int64_t showMs(uint64_t channelFrame) const;

 private:
  std::optional<uint64_t> origin_;
};
