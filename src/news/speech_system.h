// The voice of the show: the one speech synthesiser, the channel it plays
// on, and what the voice is doing, as the speech layers and the studio's
// mouths need it. Speaking is asynchronous: speak() queues the text, the
// synthesiser makes the sound on its own thread, the mixer plays it, and
// what was heard comes back as the speech notification, which
// processEvents() reads. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "news/speech_playback.h"
#include "news/voice_table.h"

namespace ember::audio {
class SoundSystem;
}
namespace platform {
class SpeechEngine;
}

class SpeechSystem {
 public:
  // What refreshStatus reports, in the numbers desktop speech engines use.
  static constexpr int runningDone = 1;      // everything queued has been heard
  static constexpr int runningSpeaking = 2;  // something queued is still to be heard

  struct Status {
    int runningState = 0;  // 0 until the first refresh
  };

  // An utterance as it was heard: its words without markup, and the frames
  // of the voice's channel (see framesHeard) of its first and last sound.
  struct Heard {
    std::string text;
    uint64_t startFrame = 0;
    uint64_t endFrame = 0;
  };

  // Starts the synthesiser and its channel on `sound`, with the speakers'
  // voices from `voicesFile`. Throws ember::Exception "Speech Exception :
  // Could not create Speech interface." when the synthesiser cannot start
  // (no voice data), and the file's errors.
  explicit SpeechSystem(ember::audio::SoundSystem& sound,
                        const std::string& voicesFile = "data/voices.xml",
                        const std::string& speechDataPath = "");
  ~SpeechSystem();
  SpeechSystem(const SpeechSystem&) = delete;
  SpeechSystem& operator=(const SpeechSystem&) = delete;

  // On the speech notification and every frame: the utterances heard to
  // their end, the mouth shapes to come.
  void processEvents();
  // The frame of the voice's channel heard now (framesHeard() less what the
  // sound device still holds): `viseme` becomes the mouth shape sounding
  // there. Shapes played but not yet heard wait for their moment.
  void hearAt(uint64_t channelFrame);
  void refreshStatus();
  // Queues `text` (with its rate, pitch and emphasis markup) in the voice of
  // `speaker` for `language` (their own voice's when empty), whose mouth
  // moves from now on.
  void speak(const std::string& speaker, const std::wstring& text,
             const std::string& language = std::string());

  const Status& status() const { return status_; }
  // The utterances heard to their end since the last call.
  std::vector<Heard> takeHeard();
  // Frames the voice's channel has played so far, at the output rate.
  uint64_t framesHeard() const { return playback_->framesRead(); }
  // The mouth shape heard now (0: rest).
  int viseme = 0;
  // Whose mouth it is: the scene object of the last speaker.
  std::string speaker;

 private:
  std::unique_ptr<platform::SpeechEngine> engine_;
  VoiceTable voices_;
  std::shared_ptr<SpeechPlayback> playback_;
  Status status_;
  std::map<uint64_t, Heard> speaking_;  // by utterance number, until heard
  std::vector<Heard> heard_;
  struct Shape {
    uint64_t frame;
    int viseme;
  };
  std::deque<Shape> shapes_;  // played, in order, until heard
};
