// The timeline layer that plays a sound file (type "sound"):
//   <layer type="sound"><file>theme.ogg</file><volume>0.8</volume>
//     <spectrum>64</spectrum></layer>
// Its start plays the file on a free channel of the show's sound system and
// makes it the current spectrum source. The sound is not stopped when the
// layer ends.
#pragma once

#include <memory>

#include "audio/sound_fx.h"
#include "timeline/layer.h"

class SoundLayer : public Layer {
 public:
  // After the common values: `file`, `volume` and `spectrum`, in the order
  // they stand. `spectrum` takes effect only after `file`.
  void read(Serializer::ElementReader& reader) override;
  void start(uint32_t now) override;

  std::shared_ptr<ember::audio::SoundFx> sound;
  float volume = 1.0f;
};
