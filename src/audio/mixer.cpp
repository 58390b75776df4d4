/*
 * Mixes the playing sources into clamped interleaved stereo, ramping each voice's volume across a
 * block and ducking other sounds while a source that ducks others plays. Every call and mix share
 * the voices under mutex_, which mix takes once per block of at most 1024 frames. A ChannelId
 * pairs a voice index with its generation; release bumps the generation, so old ids turn stale.
 * Each voice also keeps a ring of recent mono samples for getSpectrum.
 */
#include "audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_source.h"

namespace ember::audio {
namespace {

constexpr size_t historyFrames = SpectrumAnalyser::windowLength;
// Frames mixed per lock: keeps the main thread's waits short.
constexpr int blockFrames = 1024;
constexpr float duckedGain = 0.398f;  // -8 dB
// Time constants of the ducking: quick down when a voice starts, slow back.
constexpr float duckAttackSeconds = 0.06f;
constexpr float duckReleaseSeconds = 0.4f;
constexpr float sampleRate = 44100.0f;

}  // namespace

// Each voice owns its own historyFrames slice of history_; sourceFrames_ holds one block of stereo
// source frames.
Mixer::Mixer()
    : voices_(channelCount),
      history_(channelCount * historyFrames),
      sourceFrames_(blockFrames * 2),
      window_(historyFrames) {
  for (size_t i = 0; i < voices_.size(); ++i) voices_[i].historyStart = i * historyFrames;
}

// False when the voice is empty or has been released since the id was handed out.
bool Mixer::current(ChannelId id) const {
  return id.index >= 0 && id.index < channelCount && voices_[id.index].source &&
         voices_[id.index].generation == id.generation;
}

void Mixer::release(Voice& voice) {
  voice.source->setPlaying(false);
  voice.source = nullptr;
  ++voice.generation;
}

// Takes the first free voice, or returns an empty id when all are busy; its history is cleared so
// an old sound never shows in the new spectrum.
ChannelId Mixer::play(SoundSource& source) {
  std::lock_guard lock(mutex_);
  auto free = std::find_if(voices_.begin(), voices_.end(),
                           [](const Voice& voice) { return !voice.source; });
  if (free == voices_.end()) return {};
  free->source = &source;
  free->volume = 1.0f;
  free->gain = 1.0f;
  free->fresh = true;
  free->historyPosition = 0;
  std::fill_n(history_.begin() + static_cast<std::ptrdiff_t>(free->historyStart), historyFrames,
              0.0f);
  source.setPlaying(true);
  return {static_cast<int>(free - voices_.begin()), free->generation};
}

// Releases every voice playing the source.
void Mixer::stop(SoundSource& source) {
  std::lock_guard lock(mutex_);
  for (Voice& voice : voices_)
    if (voice.source == &source) release(voice);
}

bool Mixer::setVolume(ChannelId id, float volume) {
  std::lock_guard lock(mutex_);
  if (!current(id)) return false;
  // Out-of-range or NaN volumes would wreck the whole mix: 0..1 only.
  voices_[id.index].volume = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
  return true;
}

bool Mixer::isPlaying(ChannelId id) {
  std::lock_guard lock(mutex_);
  return current(id);
}

void Mixer::getSpectrum(ChannelId id, float* values) {
  {
    std::lock_guard lock(mutex_);
    if (!current(id)) {
      std::fill_n(values, SpectrumAnalyser::bands, 0.0f);
      return;
    }
    // Oldest first: from the next slot to write round to the last written.
    const Voice& voice = voices_[id.index];
    // historyPosition is the next slot to write, hence the oldest sample: with position 100, slots
    // 100 onward come first, then 0 to 99.
    const float* history = &history_[voice.historyStart];
    std::copy(history + voice.historyPosition, history + historyFrames, window_.begin());
    std::copy(history, history + voice.historyPosition,
              window_.begin() + static_cast<std::ptrdiff_t>(historyFrames - voice.historyPosition));
  }
  // Analysis runs outside the lock, on the copied window.
  analyser_.analyse(window_.data(), values);
}

void Mixer::mix(float* out, int frames) {
  while (frames > 0) {
    const int block = std::min(frames, blockFrames);
    std::fill_n(out, block * 2, 0.0f);
    {
      std::lock_guard lock(mutex_);
      const bool voiceOn = std::any_of(voices_.begin(), voices_.end(), [](const Voice& voice) {
        return voice.source && voice.source->ducksOthers();
      });
      const float target = voiceOn ? duckedGain : 1.0f;
      const float seconds = static_cast<float>(block) / sampleRate;
      // duck_ moves toward its target by an exponential step per block: a 1024-frame block is
      // about 23 ms, so with a voice on keep is about exp(-0.023/0.06) = 0.68, and duck_ goes from
      // 1 to 0.398 + 0.602 × 0.68, about 0.81.
      const float keep = std::exp(-seconds / (voiceOn ? duckAttackSeconds : duckReleaseSeconds));
      const float duckFrom = duck_;
      duck_ = target + (duck_ - target) * keep;
      for (Voice& voice : voices_) {
        if (!voice.source) continue;
        // Ducking sources play unducked; the rest ramp from the old duck_ to the new one.
        if (voice.source->ducksOthers())
          mixVoice(voice, out, block, 1.0f, 1.0f);
        else
          mixVoice(voice, out, block, duckFrom, duck_);
      }
    }
    // The sum of several voices may exceed full scale.
    for (int i = 0; i < block * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    out += block * 2;
    frames -= block;
  }
}

namespace {

// A broken float file may hold NaN or infinite samples; they would stay in
// the mix and the spectrum for good.
float finiteSample(float sample) { return std::isfinite(sample) ? sample : 0.0f; }

}  // namespace

void Mixer::mixVoice(Voice& voice, float* out, int frames, float duckFrom, float duckTo) {
  const size_t wanted = static_cast<size_t>(frames);
  const size_t got = voice.source->read(sourceFrames_.data(), wanted);
  float* history = &history_[voice.historyStart];
  size_t position = voice.historyPosition;
  // A fresh voice starts at its volume instead of ramping from the gain play set; otherwise gain
  // ramps linearly to volume across the block.
  if (voice.fresh) voice.gain = voice.volume;
  voice.fresh = false;
  const float gainStep = (voice.volume - voice.gain) / static_cast<float>(frames);
  const float duckStep = (duckTo - duckFrom) / static_cast<float>(frames);
  for (size_t i = 0; i < got; ++i) {
    const float gain = voice.gain + gainStep * static_cast<float>(i + 1);
    const float left = finiteSample(sourceFrames_[2 * i]) * gain;
    const float right = finiteSample(sourceFrames_[2 * i + 1]) * gain;
    const float duck = duckFrom + duckStep * static_cast<float>(i + 1);
    out[2 * i] += left * duck;
    out[2 * i + 1] += right * duck;
    // History keeps the mono mean after volume but before ducking.
    history[position] = 0.5f * (left + right);
    position = (position + 1) % historyFrames;
  }
  // A source that falls behind plays silence until it catches up.
  for (size_t i = got; i < wanted; ++i) {
    history[position] = 0.0f;
    position = (position + 1) % historyFrames;
  }
  voice.historyPosition = position;
  voice.gain = voice.volume;
  // A short read releases the voice only once the source reports it is drained.
  if (got < wanted && voice.source->drained()) release(voice);
}

}  // namespace ember::audio
