// The sound and timing of one utterance, as the speech engine produces it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

struct SpeechEvent {
  enum class Kind { Word, Viseme, Sentence };
  Kind kind;
  size_t sample;  // where it happens: offset into the utterance's samples
  int value;      // Word and Sentence: their number, from 1; Viseme: the mouth shape 0-21 (visemes.h)
};

// One utterance: mono samples and their events, filled in by the speech
// engine's synthesis thread while any other thread reads them, so playback
// can start before synthesis ends. Thread-safe.
class SpeechOutput {
 public:
  explicit SpeechOutput(int sampleRate);

  int sampleRate() const { return sampleRate_; }
  // Samples produced so far.
  size_t available() const;
  // Synthesis ended: done, failed or cancelled. available() is then final.
  bool finished() const;
  // Copies samples [position, position + count) as floats in -1..1 into
  // `out`; returns how many there were.
  size_t read(size_t position, float* out, size_t count) const;
  // Waits until sample `position` exists or synthesis has ended; returns
  // whether either is so.
  bool waitFor(size_t position, std::chrono::milliseconds timeout) const;
  // The events with a sample in [fromSample, toSample), in order.
  std::vector<SpeechEvent> events(size_t fromSample, size_t toSample) const;
  // Why synthesis failed or was cancelled; empty when it did not.
  std::string error() const;

  // For the synthesis thread.
  void append(const int16_t* samples, size_t count, const std::vector<SpeechEvent>& events);
  void finish(const std::string& error = {});

 private:
  const int sampleRate_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<int16_t> samples_;
  std::vector<SpeechEvent> events_;  // ordered by sample
  bool finished_ = false;
  std::string error_;
};

}  // namespace platform
