// Something a mixer channel plays: interleaved stereo frames at the output
// rate. A sound file streamed from disk is one source; synthesised speech is
// another. Sources are produced ahead of the mixer by someone else (a
// decoder, a synthesis thread), so the mixer's side never waits.
#pragma once

#include <atomic>
#include <cstddef>

namespace ember::audio {

class SoundSource {
 public:
  virtual ~SoundSource() = default;

  // The mixer's side, on the device callback or the offline pull: takes up
  // to `frames` frames of what is ready, without blocking or allocating.
  virtual size_t read(float* out, size_t frames) = 0;
  // Everything the source will ever give has been read; the mixer then
  // frees its channel.
  virtual bool drained() const = 0;
  // Live playback: called every few milliseconds on the feeding thread to
  // keep a little ready ahead of the device.
  virtual void feed() = 0;
  // Offline rendering, before a piece of `frames` frames is mixed: makes
  // them ready (or reaches the end), waiting for a producer that is behind,
  // so that an offline render never has holes.
  virtual void prepare(size_t frames) = 0;

  // Whether the other channels should make room for this one now, as music
  // is lowered under a voice. The mixer asks once per block.
  virtual bool ducksOthers() const { return false; }

  // Set by the mixer while a channel plays the source.
  void setPlaying(bool playing) { playing_.store(playing, std::memory_order_release); }
  bool playing() const { return playing_.load(std::memory_order_acquire); }

 private:
  std::atomic<bool> playing_{false};
};

}  // namespace ember::audio
