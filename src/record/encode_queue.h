// What the caller hands to the encoding thread, in order: video frames,
// audio samples and the subtitles of a live channel. Bounded by bytes so that a fast show waits for a slow
// encoder instead of filling the memory.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

#include "record/subtitle_cues.h"

namespace ember::record {

// RGBA pixels, samples or a cue
using EncodeItem = std::variant<std::vector<uint8_t>, std::vector<float>, SubtitleCue>;

class EncodeQueue {
 public:
  explicit EncodeQueue(size_t byteCapacity) : byteCapacity_(byteCapacity) {}

  // Waits while the queue is full (an item larger than the whole capacity
  // still goes in alone). False when the queue no longer takes items.
  bool push(EncodeItem item);
  // Waits for the next item; none once the queue is closed and drained or
  // abandoned.
  std::optional<EncodeItem> pop();
  // No more items: pop() hands out what is left, then none.
  void close();
  // Drops what is queued and refuses every further item.
  void abandon();

  // A pixel buffer of `bytes` bytes, reused from recycle() when possible, so
  // that frames do not cost a fresh allocation each.
  std::vector<uint8_t> pixelBuffer(size_t bytes);
  void recycle(std::vector<uint8_t>&& pixels);

 private:
  static size_t bytesOf(const EncodeItem& item);

  const size_t byteCapacity_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<EncodeItem> items_;
  size_t queuedBytes_ = 0;
  bool closed_ = false;
  bool abandoned_ = false;
  std::vector<std::vector<uint8_t>> sparePixels_;
};

}  // namespace ember::record
