// What the caller hands to the encoding thread, in order: video frames,
// audio samples, the subtitles of a live channel and the speech's language. Bounded by bytes so that a fast show waits for a slow
// encoder instead of filling the memory.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "record/subtitle_cues.h"

namespace ember::record {

// The language of the speech, as a tag ("ru", "pt-br").
struct SpeechLanguage {
  std::string tag;
};

// RGBA pixels, samples, a cue of a live channel or the speech's language
using EncodeItem = std::variant<std::vector<uint8_t>, std::vector<float>, SubtitleCue, SpeechLanguage>;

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
