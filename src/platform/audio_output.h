// The sound output: an audio device whose callback pulls mixed samples from
// a function the caller gives, or, on a machine without a sound device, a
// silent output that pulls nothing.
#pragma once

#include <functional>
#include <memory>

namespace platform {

// Every output plays interleaved stereo 32-bit float frames at this rate.
constexpr int audioSampleRate = 44100;
constexpr int audioChannels = 2;

// Fills `frames` interleaved stereo frames. Called on the device's own
// thread: it must not block for long nor allocate.
using AudioPull = std::function<void(float* samples, int frames)>;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // True when no device pulls the samples: the owner then renders them
  // itself, in step with the show clock, so that playback goes on unheard.
  virtual bool silent() const = 0;
  // Frames the pull has handed over that are not heard yet: the device's
  // buffers, less what has played of them since the last pull.
  virtual int framesNotYetHeard() const { return 0; }
};

// Opens the default sound device and starts pulling from `pull` at once.
// Without a usable device, writes one diagnostic line and returns a silent
// output. The device stops (and the last call of `pull` has returned) when
// the output is destroyed.
std::unique_ptr<AudioOutput> openAudioOutput(AudioPull pull);

}  // namespace platform
