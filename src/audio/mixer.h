// The mixer: 100 channels, each playing one source at its own volume,
// summed into interleaved stereo frames. It is pulled either by the sound
// device's callback or, offline, by the sound system in step with the show
// clock; both render exactly the same samples. Every channel also keeps its
// last output for the spectrum.
//
// Like a broadcast desk, it lowers every other channel by about 8 dB while a
// source that asks for it (a voice) plays, and brings them back smoothly
// after; the spectrum is taken before that, so the music's pulse stays.
// Volume changes glide over one block instead of jumping, without clicks.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "audio/spectrum_analyser.h"

namespace ember::audio {

class SoundSource;

// Names one playing of a channel. The generation changes whenever the
// channel stops, so a handle to an earlier playing reads as stopped.
struct ChannelId {
  int index = -1;
  uint32_t generation = 0;
};

class Mixer {
 public:
  static constexpr int channelCount = 100;

  Mixer();

  // Starts `source`, which must be at its start and not playing, on a free
  // channel at volume 1. An invalid id (index -1) when all are busy.
  ChannelId play(SoundSource& source);
  // Stops the channel playing `source`, if one does.
  void stop(SoundSource& source);
  // False when the channel has stopped since.
  bool setVolume(ChannelId id, float volume);
  bool isPlaying(ChannelId id);
  // Writes the spectrum of the channel's most recent output (see
  // SpectrumAnalyser); zeros when the channel has stopped. Main thread only;
  // allocates nothing.
  void getSpectrum(ChannelId id, float* values);

  // Renders the next `frames` interleaved stereo frames. Called by one
  // puller at a time (the device callback, or the offline pull); never
  // blocks on anything but the brief calls above, never allocates.
  void mix(float* out, int frames);

 private:
  struct Voice {
    SoundSource* source = nullptr;  // null: free
    float volume = 1.0f;  // the volume asked for
    float gain = 1.0f;    // the volume applied at the end of the last block
    bool fresh = true;    // nothing mixed yet: the first block starts at `volume`
    uint32_t generation = 0;
    size_t historyStart = 0;     // where this channel's output starts in history_
    size_t historyPosition = 0;  // next slot to write, within the window
  };

  bool current(ChannelId id) const;  // under mutex_
  void release(Voice& voice);  // under mutex_
  // The voice's frames added to `out`, the gain gliding from the last
  // block's to the volume asked for, and the ducking from `duckFrom` to
  // `duckTo` (not in the history the spectrum is read from).
  void mixVoice(Voice& voice, float* out, int frames, float duckFrom, float duckTo);  // under mutex_

  std::mutex mutex_;
  std::vector<Voice> voices_;
  float duck_ = 1.0f;  // the gain of the channels that make room, now
  // The last SpectrumAnalyser::windowLength mono samples of every channel.
  std::vector<float> history_;
  std::vector<float> sourceFrames_;  // one channel's frames of the current block
  // Main thread only: the window being analysed.
  std::vector<float> window_;
  SpectrumAnalyser analyser_;
};

}  // namespace ember::audio
