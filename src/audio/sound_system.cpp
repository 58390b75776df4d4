/*
 * Owns the mixer, the output and every source, and drives them in one of two ways. With a device,
 * its callback pulls the mixer while a feeding thread tops up the sources every 10 ms. Offline,
 * renderDue turns show-clock time into frames and renders them in pieces of half a stream ring,
 * preparing the sources before each piece. Sounds are cached by name. Their streams live in
 * sources_, and the SoundFx records point at them without owning them.
 */
#include "audio/sound_system.h"

#include <algorithm>
#include <chrono>

#include "audio/stream.h"
#include "platform/audio_output.h"
#include "serializer/exception.h"

namespace ember::audio {
namespace {

constexpr const char* errorSource = "Audio error!";
constexpr const char* audioFolder = "data/audio/";
// Half a stream's ring: refilled before every piece, a stream never runs dry.
constexpr int offlinePieceFrames = static_cast<int>(Stream::ringFrames / 2);
constexpr auto feedInterval = std::chrono::milliseconds(10);

}  // namespace

SoundSystem::SoundSystem(Playback playback, const platform::ShowClock& clock) : clock_(clock) {
  try {
    mixer_ = std::make_unique<Mixer>();
    pullBuffer_.resize(static_cast<size_t>(offlinePieceFrames) * platform::audioChannels);
  } catch (const std::exception&) {
    throw ember::Exception("Can not create system.", errorSource);
  }
  pullStartTick_ = clock_.now();
  // Offline playback never opens a device, so offline_ stays true.
  if (playback == Playback::Offline) return;
  try {
    output_ = platform::openAudioOutput(
        [mixer = mixer_.get()](float* samples, int frames) { mixer->mix(samples, frames); });
    // When the output reports silent, the system stays offline and no feeding thread starts,
    // leaving renderDue to pull the mixer.
    offline_ = output_->silent();
    if (!offline_) feeder_ = std::thread(&SoundSystem::feedSources, this);
  } catch (const std::exception&) {
    throw ember::Exception("Can not init.", errorSource);
  }
}

SoundSystem::~SoundSystem() {
  output_.reset();
  {
    std::lock_guard lock(feedMutex_);
    // The flag is set under feedMutex_ so that the feeder's wait cannot miss it between its check
    // and its sleep.
    stopFeeding_ = true;
  }
  feedWake_.notify_all();
  if (feeder_.joinable()) feeder_.join();
  // SoundFx records may outlive the system in the layers that hold them:
  // they become silent.
  for (auto& [name, fx] : sounds_) {
    // The streams die with sources_ after this body, so these raw pointers are cleared first.
    fx->sound = nullptr;
    fx->channel = Channel();
  }
}

std::shared_ptr<SoundFx> SoundSystem::sound(const std::string& name) {
  if (name.empty()) return nullptr;
  auto found = sounds_.find(name);
  if (found != sounds_.end()) return found->second;

  auto fx = std::make_shared<SoundFx>();
  if (std::shared_ptr<Stream> stream = Stream::open(audioFolder + name)) {
    fx->sound = stream.get();
    addSource(std::move(stream));
  }
  // A file that failed to open is cached too, without sound, so it is not tried again.
  sounds_.emplace(name, fx);
  return fx;
}

Channel SoundSystem::playSound(SoundFx& fx) {
  if (!fx.sound) return Channel();
  // Stopped before the restart: no channel may read the ring meanwhile.
  mixer_->stop(*fx.sound);
  fx.sound->restart();
  return play(*fx.sound);
}

void SoundSystem::addSource(std::shared_ptr<SoundSource> source) {
  std::lock_guard lock(sourcesMutex_);
  sources_.push_back(std::move(source));
}

Channel SoundSystem::play(SoundSource& source) {
  mixer_->stop(source);
  const ChannelId id = mixer_->play(source);
  if (id.index < 0) return Channel();
  return Channel(*mixer_, id);
}

void SoundSystem::renderDue(const FrameSink& sink) {
  if (!offline_) return;
  const uint32_t elapsedMs = clock_.now() - pullStartTick_;
  // A clock set back before the start renders nothing until it passes it.
  if (elapsedMs > 0x7FFFFFFFu) return;
  // For example, if the rate is 44100 Hz, 1000 ms makes 44100 frames due; with 40000 already
  // pulled, one piece of 4100 follows.
  const uint64_t due = uint64_t{elapsedMs} * platform::audioSampleRate / 1000;
  while (framesPulled_ < due) {
    const int frames = static_cast<int>(std::min<uint64_t>(due - framesPulled_, offlinePieceFrames));
    pull(pullBuffer_.data(), frames);
    if (sink) sink(pullBuffer_.data(), frames);
    framesPulled_ += static_cast<uint64_t>(frames);
  }
}

int SoundSystem::framesNotYetHeard() const {
  return offline_ || !output_ ? 0 : output_->framesNotYetHeard();
}

void SoundSystem::pull(float* out, int frames) {
  while (frames > 0) {
    const int piece = std::min(frames, offlinePieceFrames);
    // The sources are prepared before mixing so that every playing stream holds the piece in its
    // ring; a piece of at most half a ring always fits.
    prepareSources(static_cast<size_t>(piece));
    mixer_->mix(out, piece);
    out += piece * platform::audioChannels;
    frames -= piece;
  }
}

void SoundSystem::prepareSources(size_t frames) {
  std::lock_guard lock(sourcesMutex_);
  for (auto& source : sources_)
    if (source->playing()) source->prepare(frames);
}

void SoundSystem::feedSources() {
  std::unique_lock lock(feedMutex_);
  while (!stopFeeding_) {
    // feedMutex_ is released while feeding so that the destructor can set the stop flag without
    // waiting for a whole pass.
    lock.unlock();
    {
      std::lock_guard sourcesLock(sourcesMutex_);
      for (auto& source : sources_) source->feed();
    }
    lock.lock();
    feedWake_.wait_for(lock, feedInterval, [this] { return stopFeeding_; });
  }
}

}  // namespace ember::audio
