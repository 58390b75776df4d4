// Reads the presented frames back without stalling the renderer: each
// frame's pixels are copied into a pixel buffer on the GPU side, and taken
// a few frames later, when the copy is long done. For recording.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "render/gl_object.h"

namespace ember {

class FrameReader {
 public:
  // Frames stay this many behind before they are handed out.
  static constexpr int delay = 2;

  // For the display's back buffer as it is now (its size).
  FrameReader();

  // Starts reading the back buffer (the frame just presented). When a
  // frame started `delay` reads ago is ready, hands it to `take`: RGBA,
  // top row first.
  template <typename Take>
  void read(Take&& take) {
    if (started_ >= delay) deliver(started_ - delay, take);
    start(started_++);
  }
  // Hands out every frame still on its way, oldest first.
  template <typename Take>
  void flush(Take&& take) {
    for (int64_t frame = std::max<int64_t>(started_ - delay, 0); frame < started_; ++frame)
      deliver(frame, take);
    started_ = 0;
  }

  uint32_t width() const { return width_; }
  uint32_t height() const { return height_; }

 private:
  void start(int64_t frame);
  // The pixels of a frame started before, straight from the mapped buffer
  // (a blank frame if it cannot be mapped), valid until release().
  const uint8_t* map(int64_t frame);
  void release();
  template <typename Take>
  void deliver(int64_t frame, Take& take) {
    take(map(frame));
    release();
  }

  uint32_t width_;
  uint32_t height_;
  GlObject buffers_[delay + 1];
  std::vector<uint8_t> blank_;
  bool mapped_ = false;
  int64_t started_ = 0;
};

}  // namespace ember
