// The mixer: 100 channels, each playing one source at its own volume,
// summed into interleaved stereo frames. It is pulled either by the sound
// device's callback or, offline, by the sound system in step with the show
// clock; both render exactly the same samples. Every channel also keeps its
// last output for the spectrum.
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
    float volume = 1.0f;
    uint32_t generation = 0;
    size_t historyStart = 0;     // where this channel's output starts in history_
    size_t historyPosition = 0;  // next slot to write, within the window
  };

  bool current(ChannelId id) const;  // under mutex_
  void release(Voice& voice);  // under mutex_
  void mixVoice(Voice& voice, float* out, int frames);  // under mutex_

  std::mutex mutex_;
  std::vector<Voice> voices_;
  // The last SpectrumAnalyser::windowLength mono samples of every channel.
  std::vector<float> history_;
  std::vector<float> sourceFrames_;  // one channel's frames of the current block
  // Main thread only: the window being analysed.
  std::vector<float> window_;
  SpectrumAnalyser analyser_;
};

}  // namespace ember::audio
