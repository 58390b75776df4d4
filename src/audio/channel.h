// A handle to one playing of a mixer channel, as playSound hands it out.
// It goes stale when the channel stops (the sound ended or was played
// again); a stale handle reads as stopped and its spectrum as zeros.
#pragma once

#include "audio/mixer.h"

namespace ember::audio {

class Channel {
 public:
  Channel() = default;
  Channel(Mixer& mixer, ChannelId id) : mixer_(&mixer), id_(id) {}

  // Whether the handle names a channel at all (playSound succeeded).
  explicit operator bool() const { return mixer_ != nullptr && id_.index >= 0; }
  int index() const { return id_.index; }

  bool isPlaying() const { return *this && mixer_->isPlaying(id_); }
  // Volume 0..1 (other values are clamped); false when stopped.
  bool setVolume(float volume) { return *this && mixer_->setVolume(id_, volume); }
  // Fills SpectrumAnalyser::bands (64) linear magnitudes in [0, 1] of the
  // channel's most recent output, band 0 the lowest. Allocates nothing.
  void getSpectrum(float* values) const;

 private:
  Mixer* mixer_ = nullptr;  // the sound system's; outlived by nothing that plays
  ChannelId id_;
};

}  // namespace ember::audio
