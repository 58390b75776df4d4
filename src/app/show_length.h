// How long the show will play, before and while it plays: parts with a
// length last that long; a part without one lasts as long as its speech,
// reckoned from the words it says at the voice's pace. The pace is guessed
// at first and measured from every utterance heard.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class PartManager;
class State;

class ShowLengthEstimate {
 public:
  // Reads the running order of `parts`.
  explicit ShowLengthEstimate(PartManager& parts);

  // The show's length as now expected, in milliseconds.
  int64_t expectedMs() const;
  // The next utterance of the running order was heard, for `heardMs`.
  void heard(int64_t heardMs);

 private:
  void addSpeech(const State& state);

  int64_t fixedMs_ = 0;              // the parts of a set length
  std::vector<double> utteranceMs_;  // each utterance at the guessed pace
  double guessedMs_ = 0;             // their sum
  double heardGuessMs_ = 0;          // the guesses of those heard so far
  double heardMs_ = 0;               // and how long they really took
  size_t heardCount_ = 0;
};
