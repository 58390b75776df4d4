// Two float channels of equal length at the theme's sample rate.
#pragma once

#include <cstddef>
#include <vector>

constexpr int sampleRate = 44100;

struct StereoBuffer {
  std::vector<float> left;
  std::vector<float> right;

  explicit StereoBuffer(size_t frames = 0) : left(frames), right(frames) {}

  size_t frames() const { return left.size(); }

  // Writes past the end are dropped, so release tails that outlast the piece
  // need no special care by the instruments.
  void add(size_t frame, float l, float r) {
    if (frame >= left.size()) return;
    left[frame] += l;
    right[frame] += r;
  }

  void mix(const StereoBuffer& other, float gain) {
    for (size_t i = 0; i < frames() && i < other.frames(); ++i) {
      left[i] += other.left[i] * gain;
      right[i] += other.right[i] * gain;
    }
  }
};

inline size_t secondsToFrames(double seconds) {
  return seconds <= 0 ? 0 : static_cast<size_t>(seconds * sampleRate + 0.5);
}
