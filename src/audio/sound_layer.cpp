/*
 * Reads a sound layer's file, volume and spectrum size, resolving the file through the sound
 * system in the layer's context. At start it plays the file and makes it the show's current
 * spectrum source. The SoundFx is shared by every layer naming the same file, so a spectrum size
 * read here resizes that shared buffer.
 */
#include "audio/sound_layer.h"

#include <algorithm>
#include <string>

#include "audio/sound_system.h"
#include "audio/spectrum_analyser.h"
#include "platform/debug_print.h"

namespace {

// Every read fills 64 values, so a smaller request still gets 64; a larger
// one is kept up to a bound that no hostile number can turn into gigabytes.
constexpr int32_t largestSpectrum = 8192;

void allocateSpectrum(ember::audio::SoundFx& fx, int32_t size) {
  // A request of 0 gets 64 zeroed floats, and one of 100000 gets 8192.
  size = std::clamp(size, int32_t{ember::audio::SpectrumAnalyser::bands}, largestSpectrum);
  fx.spectrum = std::make_unique<float[]>(static_cast<size_t>(size));
  fx.spectrumSize = size;
}

}  // namespace

void SoundLayer::read(Serializer::ElementReader& reader) {
  Layer::read(reader);
  while (Serializer::ElementReader* child = reader.nextChild()) {
    if (child->name() == "file") {
      std::string name;
      child->readText(&name);
      ember::audio::SoundSystem* system = context().find<ember::audio::SoundSystem>();
      if (system)
        sound = system->sound(name);
      else
        noticePrint("No sound system: \"%s\" will not play.\n", name.c_str());
    } else if (child->name() == "volume") {
      child->readReal(&volume);
    } else if (child->name() == "spectrum") {
      int32_t size = 0;
      child->readInt(&size);
      // Before any `file` has been read, sound is still null and the size is dropped.
      if (sound) allocateSpectrum(*sound, size);
    }
  }
}

void SoundLayer::start(uint32_t now) {
  StateGroup::start(now);
  ember::audio::SoundSystem* system = context().find<ember::audio::SoundSystem>();
  if (!sound || !system) return;
  sound->channel = system->playSound(*sound);
  if (sound->channel) {
    sound->channel.setVolume(volume);
    if (sound->spectrum) sound->channel.getSpectrum(sound->spectrum.get());
  }
  // This runs even when no channel was free.
  system->spectrum().setSource(sound);
}
