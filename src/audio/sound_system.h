// The sound system: the mixer with its output, one SoundFx per sound file
// name under "data/audio/", the other sources that play through the mixer
// (speech), and the show's current spectrum.
//
// Playback runs one of two ways, chosen by the owner. With a sound device,
// its callback pulls the mixer and a feeding thread keeps every playing
// source ready ahead. Offline (headless runs on the virtual clock, recording,
// and machines without a sound device) nothing pulls by itself: renderDue(),
// called once per frame, renders the samples due between the previous call
// and the show clock's now, preparing the sources on the calling thread.
// Music therefore advances, and its spectrum moves, exactly in step with the
// show clock, and the same samples come out either way.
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
#include "audio/current_spectrum.h"
#include "audio/mixer.h"
#include "audio/sound_fx.h"
#include "audio/sound_source.h"
#include "platform/show_clock.h"

namespace platform {
class AudioOutput;
}

namespace ember::audio {

class SoundSystem {
 public:
  static constexpr int channelCount = Mixer::channelCount;

  enum class Playback {
    Device,   // the sound device; offline when there is none
    Offline,  // pulled by renderDue in step with the show clock
  };
  // Receives rendered frames: interleaved stereo at platform::audioSampleRate.
  using FrameSink = std::function<void(const float* samples, int frames)>;

  // Offline, renderDue renders the time `clock` has moved on since the
  // system was made; the clock must outlive the system. Throws
  // ember::Exception ("Audio error!") with "Can not create system." or
  // "Can not init.".
  SoundSystem(Playback playback, const platform::ShowClock& clock);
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
  // A source made elsewhere (speech), fed and prepared with the files from
  // now on and kept alive as long as the system.
  void addSource(std::shared_ptr<SoundSource> source);
  // Plays an added source on a free channel at volume 1 (stopping the
  // channel it played on, if any); empty when none is free.
  Channel play(SoundSource& source);

  CurrentSpectrum& spectrum() { return spectrum_; }

  bool offline() const { return offline_; }
  // Offline: renders every frame due by the show clock since the last call,
  // however many, and hands them to `sink`: once per frame, so that a frame
  // gets exactly the audio of its duration. Does nothing with a device.
  void renderDue(const FrameSink& sink = {});
  // Offline: renders the next `frames` frames into `out` at once.
  void pull(float* out, int frames);
  // Frames the mixer has rendered that are not heard yet: none offline,
  // the device's buffers with one.
  int framesNotYetHeard() const;

 private:
  void prepareSources(size_t frames);
  void feedSources();  // the feeding thread

  std::unique_ptr<Mixer> mixer_;
  std::map<std::string, std::shared_ptr<SoundFx>> sounds_;
  std::mutex sourcesMutex_;
  std::vector<std::shared_ptr<SoundSource>> sources_;
  CurrentSpectrum spectrum_;

  bool offline_ = true;
  const platform::ShowClock& clock_;
  uint32_t pullStartTick_ = 0;
  uint64_t framesPulled_ = 0;
  std::vector<float> pullBuffer_;

  std::mutex feedMutex_;
  std::condition_variable feedWake_;
  bool stopFeeding_ = false;
  std::thread feeder_;
  std::unique_ptr<platform::AudioOutput> output_;
};

}  // namespace ember::audio
