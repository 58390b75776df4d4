/*
 * Reads only when source, buffer and channel all exist.
 */
#include "audio/current_spectrum.h"

namespace ember::audio {

void CurrentSpectrum::read() {
  if (source_ && source_->spectrum && source_->channel)
    source_->channel.getSpectrum(source_->spectrum.get());
}

}  // namespace ember::audio
