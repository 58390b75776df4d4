// Speech synthesis on espeak-ng: marked-up text in (speech_markup.h),
// mono PCM with word, sentence and viseme events out (speech_output.h).
#pragma once

#include <memory>
#include <string>

#include "platform/speech_output.h"

namespace platform {

struct SpeechEngineOptions {
  // espeak-ng's data folder, or the folder that holds it; empty: where
  // espeak-ng looks by itself. espeak-ng is loaded once per process, so a
  // later engine cannot name other data than the first.
  std::string dataPath;
  // An utterance is cut off at this length, so that a runaway text cannot
  // fill the memory.
  double maxUtteranceSeconds = 300;
};

// Owns the one synthesis thread, which makes every call into espeak-ng (the
// library is not thread-safe and keeps its state in globals). Only one
// engine may exist at a time; espeak-ng stays loaded from the first engine to
// the end of the process (espeak_session.h says why), and each engine sets
// the voice of every utterance itself, so nothing said by one engine shapes
// what the next one says.
class SpeechEngine {
 public:
  // Starts the synthesis thread and loads espeak-ng there (which sets
  // LC_CTYPE to a UTF-8 locale for the whole process). Throws
  // std::runtime_error with the reason when espeak-ng cannot be loaded, and
  // std::logic_error when another engine exists.
  explicit SpeechEngine(SpeechEngineOptions options = {});
  // Cancels what is queued or being spoken (those outputs finish with an
  // error) and joins the thread; returns promptly even mid-way through a
  // long text.
  ~SpeechEngine();
  SpeechEngine(const SpeechEngine&) = delete;
  SpeechEngine& operator=(const SpeechEngine&) = delete;

  // Queues an utterance of marked-up UTF-8 text in `voice`, an espeak-ng
  // voice with an optional variant: "en-gb+m3", "en-us", "gmw/en+klatt4".
  // An unknown voice is replaced by the default English voice, with one
  // diagnostic line. Returns at once; the output fills while synthesis runs.
  std::shared_ptr<const SpeechOutput> speak(const std::string& markedUpText, const std::string& voice);

  // Whether `voice` names an installed voice (and variant).
  bool voiceExists(const std::string& voice) const;

  int sampleRate() const;

 private:
  struct Imp;
  std::unique_ptr<Imp> imp_;
};

}  // namespace platform
