/*
 * Decodes into a stream's ring in chunks of up to 2048 frames. All decoding runs under
 * decoderMutex_, so restart and the feeding or offline refills never decode at once.
 */
#include "audio/stream.h"

#include <algorithm>

namespace ember::audio {
namespace {
constexpr size_t chunkFrames = 2048;
}  // namespace

std::unique_ptr<Stream> Stream::open(const std::string& path) {
  std::unique_ptr<StreamDecoder> decoder = StreamDecoder::open(path);
  if (!decoder) return nullptr;
  return std::unique_ptr<Stream>(new Stream(std::move(decoder)));
}

Stream::Stream(std::unique_ptr<StreamDecoder> decoder)
    : decoder_(std::move(decoder)), chunk_(chunkFrames * 2) {}

void Stream::restart() {
  std::lock_guard lock(decoderMutex_);
  decoder_->rewind();
  ring_.clear();
  fileEnded_.store(false, std::memory_order_release);
  fillRing();
}

void Stream::refill() {
  if (!playing()) return;
  std::lock_guard lock(decoderMutex_);
  fillRing();
}

void Stream::fillRing() {
  // fileEnded_ starts true, so nothing is decoded before the first restart; from empty, a
  // 16384-frame ring fills in eight chunks.
  while (!fileEnded_.load(std::memory_order_relaxed)) {
    const size_t wanted = std::min(ring_.space(), chunkFrames);
    if (wanted == 0) return;
    const size_t decoded = decoder_->read(chunk_.data(), wanted);
    ring_.write(chunk_.data(), decoded);
    if (decoded < wanted) fileEnded_.store(true, std::memory_order_release);
  }
}

}  // namespace ember::audio
