// The voice's channel of the mixer: plays the synthesised utterances one
// after another, resampled to the output rate, and tells what was heard
// when: the start of an utterance at its first played sample, each mouth
// shape at its sample, the end after its last sound (the silence the
// synthesiser leaves after a sentence still plays, as the pause it is). So the mouths follow the
// sound that is played (in a window, offline and in a recording alike), not
// the synthesis, which runs ahead on its own thread.
//
// Thread-safe: utterances are queued and events taken on the main thread;
// the mixer reads on the device's thread or, offline, on the main thread.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/sound_source.h"
#include "platform/speech_output.h"

struct PlayedSpeechEvent {
  enum class Kind { Start, Viseme, End };
  Kind kind;
  int viseme = 0;          // Viseme: the mouth shape 0-21
  uint64_t utterance = 0;  // the number queue() gave
  // When it was heard: the output frame of the channel, counted from the
  // first read.
  uint64_t frame = 0;
};

class SpeechPlayback : public ember::audio::SoundSource {
 public:
  // `notify` is called (on the playing thread) whenever events are ready:
  // the show posts its speech notification there. `level` scales the voice.
  SpeechPlayback(int outputRate, float level, void (*notify)());

  // Plays `output` after everything queued before it; returns its number.
  uint64_t queue(std::shared_ptr<const platform::SpeechOutput> output);
  // The events heard since the last call, in order.
  std::vector<PlayedSpeechEvent> takeEvents();
  // Nothing is queued or playing: everything queued has been heard.
  bool idle() const;
  // Frames the channel has played, silence included.
  uint64_t framesRead() const;

  size_t read(float* out, size_t frames) override;
  bool drained() const override { return false; }  // a channel for the whole show
  void feed() override {}
  // Offline: waits until the utterances the next `frames` reach are
  // synthesised far enough for the read to play exactly what it would play
  // from them whole: the samples it needs, and a sound beyond them (else
  // the utterance's end, which decides when it is heard to end). So an
  // offline render plays them without gaps, whatever the timing, and waits
  // only for the next piece, never for a whole utterance.
  void prepare(size_t frames) override;
  // While a voice is queued or playing, and for a moment after, so that the
  // music stays down through the short pauses between sentences.
  bool ducksOthers() const override;

 private:
  struct Utterance {
    std::shared_ptr<const platform::SpeechOutput> output;
    uint64_t number = 0;
    double position = 0;  // in input samples
    bool started = false;
    bool ended = false;  // its last sound has been played
    bool soundEndKnown = false;
    size_t soundEnd = 0;  // after its last sample that is not silent, once synthesised
  };

  // Frames of the front utterance into `out`, which lies `offset` frames
  // into this read; how many were made. An utterance played to its end
  // leaves the queue, and `done` says so.
  size_t play(float* out, size_t frames, size_t offset, bool& done);  // under mutex_
  // Whether a sample from `from` on, of those synthesised, is not silent.
  static bool soundFrom(const platform::SpeechOutput& output, size_t from);
  void emit(PlayedSpeechEvent::Kind kind, const Utterance& utterance, size_t frameInRead,
            int viseme = 0);  // under mutex_

  const int outputRate_;
  const float level_;
  void (*notify_)();
  mutable std::mutex mutex_;
  std::deque<Utterance> queue_;  // the front one plays
  uint64_t nextNumber_ = 1;
  uint64_t framesRead_ = 0;
  uint64_t quietFrames_ = 0;  // since the last utterance ended
  std::vector<float> input_;  // scratch: the input samples of one read
  std::vector<PlayedSpeechEvent> events_;
  bool eventsAdded_ = false;
};
