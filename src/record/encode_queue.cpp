/*
 * A byte-bounded FIFO between callers and the encoding thread, guarded by one mutex and one
 * condition variable that wakes pushers and poppers alike. Sizes are recomputed from each item, so
 * push and pop add and remove the same amount. Pixel buffers can come back through recycle() and
 * be handed out again by pixelBuffer().
 */
#include "record/encode_queue.h"

namespace ember::record {

size_t EncodeQueue::bytesOf(const EncodeItem& item) {
  if (const auto* cue = std::get_if<SubtitleCue>(&item)) return cue->text.size();
  if (const auto* language = std::get_if<SpeechLanguage>(&item)) return language->tag.size();
  if (const auto* pixels = std::get_if<std::vector<uint8_t>>(&item)) return pixels->size();
  return std::get<std::vector<float>>(item).size() * sizeof(float);
}

bool EncodeQueue::push(EncodeItem item) {
  size_t bytes = bytesOf(item);
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] {
    // queuedBytes_ == 0 lets an item larger than the whole capacity in once the queue is empty.
    return closed_ || abandoned_ || queuedBytes_ == 0 || queuedBytes_ + bytes <= byteCapacity_;
  });
  if (closed_ || abandoned_) return false;
  items_.push_back(std::move(item));
  queuedBytes_ += bytes;
  changed_.notify_all();
  return true;
}

std::optional<EncodeItem> EncodeQueue::pop() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return closed_ || abandoned_ || !items_.empty(); });
  // After close() the remaining items still come out; after abandon() nothing does.
  if (abandoned_ || items_.empty()) return std::nullopt;
  EncodeItem item = std::move(items_.front());
  items_.pop_front();
  queuedBytes_ -= bytesOf(item);
  changed_.notify_all();
  return item;
}

void EncodeQueue::close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  changed_.notify_all();
}

void EncodeQueue::abandon() {
  std::lock_guard lock(mutex_);
  abandoned_ = true;
  items_.clear();
  queuedBytes_ = 0;
  sparePixels_.clear();
  changed_.notify_all();
}

std::vector<uint8_t> EncodeQueue::pixelBuffer(size_t bytes) {
  std::vector<uint8_t> pixels;
  {
    std::lock_guard lock(mutex_);
    if (!sparePixels_.empty()) {
      pixels = std::move(sparePixels_.back());
      sparePixels_.pop_back();
    }
  }
  // Resized outside the lock, so any allocation does not hold up the other side.
  pixels.resize(bytes);
  return pixels;
}

void EncodeQueue::recycle(std::vector<uint8_t>&& pixels) {
  std::lock_guard lock(mutex_);
  // At most two spares are kept; the rest are freed.
  if (!abandoned_ && sparePixels_.size() < 2) sparePixels_.push_back(std::move(pixels));
}

}  // namespace ember::record
