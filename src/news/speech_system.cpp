/*
 * Joins the synthesis engine, the voice table and one SpeechPlayback channel. speak() asks the
 * engine to synthesise the text in the voice that voiceOf picks, queues the result and files its
 * plain text under the utterance's number. processEvents() turns the channel's events into the
 * start and end frames of each utterance and a queue of mouth shapes, which hearAt() applies once
 * the heard frame reaches them. refreshStatus() reports whether the channel's queue is empty.
 */
#include "news/speech_system.h"

#include "audio/sound_system.h"
#include "news/plain_text.h"
#include "platform/platform.h"
#include "platform/audio_output.h"
#include "platform/speech_engine.h"
#include "serializer/exception.h"
#include "platform/utf8.h"

namespace {

// The voice over the music: the synthesiser's level brought to that of the
// theme, which the mixer lowers while it speaks.
constexpr float voiceLevel = 1.0f;

// Any std::exception from the engine is printed and replaced by an ember::Exception.
std::unique_ptr<platform::SpeechEngine> startEngine(const std::string& dataPath) {
  try {
    platform::SpeechEngineOptions options;
    options.dataPath = dataPath;
    return std::make_unique<platform::SpeechEngine>(options);
  } catch (const std::exception& error) {
    noticePrint("%s\n", error.what());
    throw ember::Exception("Could not create Speech interface.", "Speech Exception");
  }
}

}  // namespace

SpeechSystem::SpeechSystem(ember::audio::SoundSystem& sound, const std::string& voicesFile,
                           const std::string& speechDataPath)
    : engine_(startEngine(speechDataPath)),
      voices_(voicesFile),
      playback_(std::make_shared<SpeechPlayback>(platform::audioSampleRate, voiceLevel,
                                                 &platform::postNotification)) {
  // A channel that cannot be played is only reported, and construction goes on.
  sound.addSource(playback_);
  if (!sound.play(*playback_)) noticePrint("Speech: no free channel; the voice is not heard.\n");
}

SpeechSystem::~SpeechSystem() = default;

void SpeechSystem::processEvents() {
  for (const PlayedSpeechEvent& event : playback_->takeEvents()) {
    switch (event.kind) {
      case PlayedSpeechEvent::Kind::Start:
        speaking_[event.utterance].startFrame = event.frame;
        break;
      case PlayedSpeechEvent::Kind::End:
        // The mouth rests where the sound ends.
        shapes_.push_back({event.frame, 0});
        // An End whose utterance has no record still adds the resting shape; one with a record
        // moves it, with both frames, to heard_.
        if (auto found = speaking_.find(event.utterance); found != speaking_.end()) {
          found->second.endFrame = event.frame;
          heard_.push_back(std::move(found->second));
          speaking_.erase(found);
        }
        break;
      case PlayedSpeechEvent::Kind::Viseme:
        shapes_.push_back({event.frame, event.viseme});
        break;
    }
  }
}

void SpeechSystem::hearAt(uint64_t channelFrame) {
  // Shapes are queued in played order, so stopping at the first later one is enough: with shapes
  // at frames 100 (5) and 180 (0), hearAt(150) sets viseme 5 and keeps the one at 180.
  while (!shapes_.empty() && shapes_.front().frame <= channelFrame) {
    viseme = shapes_.front().viseme;
    shapes_.pop_front();
  }
}

void SpeechSystem::refreshStatus() {
  status_.runningState = playback_->idle() ? runningDone : runningSpeaking;
}

void SpeechSystem::speak(const std::string& who, const std::wstring& text,
                         const std::string& language) {
  speaker = who;
  const std::string markup = platform::encodeUtf8(text);
  // The number queue returns keys the record that the Start and End events fill in later.
  const uint64_t number = playback_->queue(engine_->speak(markup, voices_.voiceOf(speaker, language)));
  speaking_[number].text = plainText(markup);
}

std::vector<SpeechSystem::Heard> SpeechSystem::takeHeard() {
  std::vector<Heard> taken;
  taken.swap(heard_);
  return taken;
}
