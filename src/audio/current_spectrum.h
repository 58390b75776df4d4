// The show's current spectrum: the SoundFx of the last sound layer that
// started, and its spectrum buffer. Set by every sound layer start, never
// cleared when a layer ends, so the last music started keeps driving the
// visuals. Main thread only.
#pragma once

#include <memory>

#include "audio/sound_fx.h"

namespace ember::audio {

class CurrentSpectrum {
 public:
  const std::shared_ptr<SoundFx>& source() const { return source_; }
  void setSource(std::shared_ptr<SoundFx> source) { source_ = std::move(source); }
  // The source's spectrum buffer (64 values, band 0 first), or null when
  // there is no source or it has no buffer.
  const float* values() const { return source_ ? source_->spectrum.get() : nullptr; }
  // Once per frame, before anything is drawn: reads the source's spectrum
  // into its buffer when it has a buffer and a channel.
  void read();

 private:
  std::shared_ptr<SoundFx> source_;
};

}  // namespace ember::audio
