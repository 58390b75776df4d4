// A sound played as a stream: its file stays open and is decoded a little
// ahead of the mixer into a small ring, so that a long piece of music never
// sits in memory whole and the audio callback never waits for the disk.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/sample_ring.h"
#include "audio/sound_source.h"
#include "audio/stream_decoder.h"

namespace ember::audio {

class Stream : public SoundSource {
 public:
  // About 0.37 s at 44.1 kHz: the decoding thread tops it up every few
  // milliseconds, and an offline pull renders at most half of it at a time.
  static constexpr size_t ringFrames = 16384;

  // Null when the file cannot be read as sound.
  static std::unique_ptr<Stream> open(const std::string& path);

  // Back to the start with the ring filled. Only while no channel reads it.
  void restart();

  // Lock-free.
  size_t read(float* out, size_t frames) override { return ring_.read(out, frames); }
  // Everything decoded has been read and the file has ended.
  bool drained() const override {
    return fileEnded_.load(std::memory_order_acquire) && ring_.available() == 0;
  }
  // Both decode until the ring is full or the file has ended, and only while
  // a channel plays the stream; never on the audio callback. An offline
  // piece is at most half a ring, so a full ring always covers it.
  void feed() override { refill(); }
  void prepare(size_t) override { refill(); }

 private:
  explicit Stream(std::unique_ptr<StreamDecoder> decoder);
  void refill();
  void fillRing();  // under decoderMutex_

  std::mutex decoderMutex_;
  std::unique_ptr<StreamDecoder> decoder_;
  std::vector<float> chunk_;  // decoded frames on their way into the ring
  SampleRing ring_{ringFrames};
  std::atomic<bool> fileEnded_{true};
};

}  // namespace ember::audio
