// A fixed ring of interleaved stereo frames between one producer (the
// thread that decodes) and one consumer (the mixer). Neither side locks:
// each owns one position and publishes it with release ordering.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <vector>

namespace ember::audio {

class SampleRing {
 public:
  // `capacityFrames` must be a power of two.
  explicit SampleRing(size_t capacityFrames)
      : samples_(capacityFrames * 2), mask_(capacityFrames - 1) {}

  size_t capacity() const { return mask_ + 1; }
  // Frames written and not yet read.
  size_t available() const {
    return written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire);
  }
  size_t space() const { return capacity() - available(); }

  // Producer: appends up to `frames` frames; returns how many fitted.
  size_t write(const float* frames, size_t count) {
    const size_t at = written_.load(std::memory_order_relaxed);
    const size_t fitting = std::min(count, capacity() - (at - read_.load(std::memory_order_acquire)));
    for (size_t i = 0; i < fitting; ++i) {
      const size_t slot = ((at + i) & mask_) * 2;
      samples_[slot] = frames[2 * i];
      samples_[slot + 1] = frames[2 * i + 1];
    }
    written_.store(at + fitting, std::memory_order_release);
    return fitting;
  }

  // Consumer: takes up to `count` frames; returns how many there were.
  size_t read(float* frames, size_t count) {
    const size_t at = read_.load(std::memory_order_relaxed);
    const size_t taking = std::min(count, written_.load(std::memory_order_acquire) - at);
    for (size_t i = 0; i < taking; ++i) {
      const size_t slot = ((at + i) & mask_) * 2;
      frames[2 * i] = samples_[slot];
      frames[2 * i + 1] = samples_[slot + 1];
    }
    read_.store(at + taking, std::memory_order_release);
    return taking;
  }

  // Empties the ring. Only while neither side is using it.
  void clear() {
    written_.store(0, std::memory_order_relaxed);
    read_.store(0, std::memory_order_relaxed);
  }

 private:
  std::vector<float> samples_;
  size_t mask_;
  std::atomic<size_t> written_{0};
  std::atomic<size_t> read_{0};
};

}  // namespace ember::audio
