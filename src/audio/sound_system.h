// The sound system: the mixer with its output, and one SoundFx per sound
// file name under "data/audio/".
//
// Playback runs one of two ways. With a sound device, its callback pulls
// the mixer and a feeding thread keeps every playing stream decoded ahead.
// Offline (headless runs on the virtual clock, and machines without a sound
// device) nothing pulls by itself: pullDue(), called once per frame from the
// frame update (readCurrentSpectrum does it), renders the samples due
// between the previous pull and the show clock's now, decoding on the
// calling thread. Music therefore advances, and its spectrum moves, exactly
// in step with the show clock, and the same samples come out either way.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/channel.h"
#include "audio/mixer.h"
#include "audio/sound_fx.h"

namespace platform {
class AudioOutput;
}

namespace ember::audio {

class Stream;

class SoundSystem {
 public:
  static constexpr int channelCount = Mixer::channelCount;

  enum class Playback {
    Automatic,  // offline on the virtual clock, else the device
    Device,     // the sound device; offline when there is none
    Offline,
  };
  // Receives rendered frames: interleaved stereo at platform::audioSampleRate.
  using FrameSink = std::function<void(const float* samples, int frames)>;

  // Throws ember::Exception ("Audio error!") with "Can not create system."
  // or "Can not init.".
  explicit SoundSystem(Playback playback = Playback::Automatic);
  ~SoundSystem();
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  // The SoundFx of "data/audio/" + name, made on first asking; empty for an
  // empty name. A missing or unreadable file gives a SoundFx without sound.
  std::shared_ptr<SoundFx> sound(const std::string& name);
  // Plays the sound from its start on a free channel at volume 1 and
  // returns that channel; empty when there is no sound or no free channel.
  // A stream plays on one channel at a time: playing it again stops the
  // channel it was playing on.
  Channel playSound(SoundFx& fx);

  bool offline() const { return offline_; }
  // Offline: renders the frames due by the show clock since the last pull
  // (at most one second; a longer stall skips ahead) and hands them to
  // `sink`. Does nothing with a device.
  void pullDue(const FrameSink& sink = {});
  // Offline: renders the next `frames` frames into `out` at once.
  void pull(float* out, int frames);

 private:
  void refillStreams();
  void feedStreams();  // the feeding thread

  std::unique_ptr<Mixer> mixer_;
  std::map<std::string, std::shared_ptr<SoundFx>> sounds_;
  std::mutex streamsMutex_;
  std::vector<std::unique_ptr<Stream>> streams_;

  bool offline_ = true;
  uint32_t pullStartTick_ = 0;
  uint64_t framesPulled_ = 0;
  std::vector<float> pullBuffer_;

  std::mutex feedMutex_;
  std::condition_variable feedWake_;
  bool stopFeeding_ = false;
  std::thread feeder_;
  std::unique_ptr<platform::AudioOutput> output_;
};

// The show's sound system, reached by layers; null when there is none. Not
// owned: whoever makes the system publishes it, and a system withdraws
// itself when destroyed.
SoundSystem* soundSystem();
void setSoundSystem(SoundSystem* system);

}  // namespace ember::audio
