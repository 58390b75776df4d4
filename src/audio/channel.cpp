/*
 * A handle naming no channel yields all-zero bands without asking the mixer.
 */
#include "audio/channel.h"

#include <algorithm>

namespace ember::audio {

void Channel::getSpectrum(float* values) const {
  if (*this)
    mixer_->getSpectrum(id_, values);
  else
    std::fill_n(values, SpectrumAnalyser::bands, 0.0f);
}

}  // namespace ember::audio
