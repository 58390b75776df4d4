// One sound by file name, shared by every layer that names the file.
#pragma once

#include <cstdint>
#include <memory>

#include "audio/channel.h"

namespace ember::audio {

class Stream;

struct SoundFx {
  // The decoded stream, owned by the sound system; null when the file could
  // not be opened, and then playing it does nothing.
  Stream* sound = nullptr;
  // The channel of the last play; empty before the first.
  Channel channel;
  // Where the spectrum is read to; null unless a layer asked for one.
  std::unique_ptr<float[]> spectrum;
  int32_t spectrumSize = 0;  // floats allocated for `spectrum`
};

}  // namespace ember::audio
