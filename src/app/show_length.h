// How long the show will play, before and while it plays: parts with a
// length last that long; a part without one lasts as long as its speech,
// reckoned from the words it says at the voice's pace. The pace is guessed
// at first, then measured on every spoken part that has ended, with all it
// costs besides the words (the voice's pauses, the turn to the next part).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class PartManager;
class State;

class ShowLengthEstimate {
 public:
  // Reads the running order of `parts`, as its sequence will play it.
  explicit ShowLengthEstimate(PartManager& parts);

  // Part `index` of the sequence is playing at show time `showMs` (the
  // first from 0 ms on); true when it began there, which corrects the
  // estimate. Parts play in order; past the last one the show has ended.
  bool partPlaying(size_t index, double showMs);
  // The show's length as now expected, in milliseconds.
  int64_t expectedMs() const;

 private:
  struct PartGuess {
    bool spoken = false;  // lasts as long as its speech
    double ms = 0;        // its length, or its speech at the guessed pace
  };

  std::vector<PartGuess> parts_;
  size_t current_ = 0;
  double currentBegan_ = 0;
  double spokenGuessMs_ = 0;  // the guesses of the spoken parts that ended
  double spokenMs_ = 0;       // and how long they really took
};
