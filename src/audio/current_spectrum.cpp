#include "audio/current_spectrum.h"

#include "audio/sound_system.h"

namespace ember::audio {
namespace {
std::shared_ptr<SoundFx> theSource;
}  // namespace

const std::shared_ptr<SoundFx>& spectrumSource() { return theSource; }

void setSpectrumSource(std::shared_ptr<SoundFx> source) { theSource = std::move(source); }

const float* spectrumValues() { return theSource ? theSource->spectrum.get() : nullptr; }

void readCurrentSpectrum() {
  if (SoundSystem* system = soundSystem()) system->pullDue();
  if (theSource && theSource->spectrum && theSource->channel)
    theSource->channel.getSpectrum(theSource->spectrum.get());
}

}  // namespace ember::audio
