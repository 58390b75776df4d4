#include "audio/sound_system.h"

#include <algorithm>
#include <chrono>

#include "audio/current_spectrum.h"
#include "audio/stream.h"
#include "platform/audio_output.h"
#include "platform/clock.h"
#include "serializer/exception.h"

namespace ember::audio {
namespace {

constexpr const char* errorSource = "Audio error!";
constexpr const char* audioFolder = "data/audio/";
// Half a stream's ring: refilled before every piece, a stream never runs dry.
constexpr int offlinePieceFrames = static_cast<int>(Stream::ringFrames / 2);
constexpr uint64_t maxCatchUpFrames = platform::audioSampleRate;
constexpr auto feedInterval = std::chrono::milliseconds(10);

SoundSystem* theSoundSystem = nullptr;

}  // namespace

SoundSystem* soundSystem() { return theSoundSystem; }
void setSoundSystem(SoundSystem* system) { theSoundSystem = system; }

SoundSystem::SoundSystem(Playback playback) {
  try {
    mixer_ = std::make_unique<Mixer>();
    pullBuffer_.resize(static_cast<size_t>(offlinePieceFrames) * platform::audioChannels);
  } catch (const std::exception&) {
    throw ember::Exception("Can not create system.", errorSource);
  }
  pullStartTick_ = platform::tickCount();
  const bool device = playback == Playback::Device ||
                      (playback == Playback::Automatic && !platform::virtualClockActive());
  if (!device) return;
  try {
    output_ = platform::openAudioOutput(
        [mixer = mixer_.get()](float* samples, int frames) { mixer->mix(samples, frames); });
    offline_ = output_->silent();
    if (!offline_) feeder_ = std::thread(&SoundSystem::feedStreams, this);
  } catch (const std::exception&) {
    throw ember::Exception("Can not init.", errorSource);
  }
}

SoundSystem::~SoundSystem() {
  if (theSoundSystem == this) theSoundSystem = nullptr;
  output_.reset();
  {
    std::lock_guard lock(feedMutex_);
    stopFeeding_ = true;
  }
  feedWake_.notify_all();
  if (feeder_.joinable()) feeder_.join();
  // SoundFx records may outlive the system in the layers that hold them:
  // they become silent, and stop being the spectrum source.
  for (auto& [name, fx] : sounds_) {
    if (spectrumSource() == fx) setSpectrumSource(nullptr);
    fx->sound = nullptr;
    fx->channel = Channel();
  }
}

std::shared_ptr<SoundFx> SoundSystem::sound(const std::string& name) {
  if (name.empty()) return nullptr;
  auto found = sounds_.find(name);
  if (found != sounds_.end()) return found->second;

  auto fx = std::make_shared<SoundFx>();
  if (std::unique_ptr<Stream> stream = Stream::open(audioFolder + name)) {
    fx->sound = stream.get();
    std::lock_guard lock(streamsMutex_);
    streams_.push_back(std::move(stream));
  }
  sounds_.emplace(name, fx);
  return fx;
}

Channel SoundSystem::playSound(SoundFx& fx) {
  if (!fx.sound) return Channel();
  mixer_->stop(*fx.sound);
  fx.sound->restart();
  const ChannelId id = mixer_->play(*fx.sound);
  if (id.index < 0) return Channel();
  return Channel(*mixer_, id);
}

void SoundSystem::pullDue(const FrameSink& sink) {
  if (!offline_) return;
  const uint32_t elapsedMs = platform::tickCount() - pullStartTick_;
  const uint64_t due = uint64_t{elapsedMs} * platform::audioSampleRate / 1000;
  if (due > framesPulled_ + maxCatchUpFrames) framesPulled_ = due - maxCatchUpFrames;
  while (framesPulled_ < due) {
    const int frames = static_cast<int>(std::min<uint64_t>(due - framesPulled_, offlinePieceFrames));
    pull(pullBuffer_.data(), frames);
    if (sink) sink(pullBuffer_.data(), frames);
    framesPulled_ += static_cast<uint64_t>(frames);
  }
}

void SoundSystem::pull(float* out, int frames) {
  while (frames > 0) {
    const int piece = std::min(frames, offlinePieceFrames);
    refillStreams();
    mixer_->mix(out, piece);
    out += piece * platform::audioChannels;
    frames -= piece;
  }
}

void SoundSystem::refillStreams() {
  std::lock_guard lock(streamsMutex_);
  for (auto& stream : streams_) stream->refill();
}

void SoundSystem::feedStreams() {
  std::unique_lock lock(feedMutex_);
  while (!stopFeeding_) {
    lock.unlock();
    refillStreams();
    lock.lock();
    feedWake_.wait_for(lock, feedInterval, [this] { return stopFeeding_; });
  }
}

}  // namespace ember::audio
