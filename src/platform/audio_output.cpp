#include "platform/audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>

#include "platform/debug_print.h"

namespace platform {
namespace {

// About 23 ms a buffer: short enough for the spectrum to follow the music,
// long enough not to starve on a busy two-core machine.
constexpr Uint16 deviceBufferFrames = 1024;

class SilentOutput : public AudioOutput {
 public:
  bool silent() const override { return true; }
};

class DeviceOutput : public AudioOutput {
 public:
  explicit DeviceOutput(AudioPull pull) : pull_(std::move(pull)) {}

  ~DeviceOutput() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // Opens the device; false with SDL's reason when it cannot.
  bool open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return false;
    }
    audioStarted_ = true;
    // A machine without sound hardware lists no device; opening the default
    // one there only fills standard error with the sound library's
    // complaints.
    if (SDL_GetNumAudioDevices(0) == 0) {
      error = "no output device";
      return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = audioSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = audioChannels;
    wanted.samples = deviceBufferFrames;
    wanted.callback = &DeviceOutput::callback;
    wanted.userdata = this;
    // No changes allowed: SDL converts to whatever the device needs, so the
    // mixer always renders the same format.
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
      error = SDL_GetError();
      return false;
    }
    bufferFrames_ = obtained.samples;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  bool silent() const override { return false; }

  // The buffer just filled waits behind the one playing: two buffers at the
  // pull, one when the next pull is due. SDL reports no finer latency.
  int framesNotYetHeard() const override {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point pulled{Clock::duration(lastPull_.load())};
    const double played = std::chrono::duration<double>(Clock::now() - pulled).count() * audioSampleRate;
    return std::max(2 * bufferFrames_ - static_cast<int>(std::min(played, 1e6)), bufferFrames_);
  }

 private:
  static void callback(void* self, Uint8* stream, int bytes) {
    auto* output = static_cast<DeviceOutput*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float) * audioChannels);
    output->pull_(reinterpret_cast<float*>(stream), frames);
    output->lastPull_ = std::chrono::steady_clock::now().time_since_epoch().count();
  }

  AudioPull pull_;
  int bufferFrames_ = 0;
  // steady_clock ticks at the end of the last pull (the device's thread).
  std::atomic<std::chrono::steady_clock::rep> lastPull_{0};
  bool audioStarted_ = false;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace

std::unique_ptr<AudioOutput> openAudioOutput(AudioPull pull) {
  auto device = std::make_unique<DeviceOutput>(std::move(pull));
  std::string error;
  if (device->open(error)) return device;
  device.reset();
  noticePrint("No sound device (%s): the show plays silently.\n", error.c_str());
  return std::make_unique<SilentOutput>();
}

}  // namespace platform
