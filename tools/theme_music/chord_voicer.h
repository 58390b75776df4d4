// Voice-leading: places the tones of each chord in a register so that every
// voice moves as little as possible from the chord before, the way an
// arranger writes pads and brass parts.
#pragma once

#include <vector>

#include "chord.h"

class ChordVoicer {
 public:
  // Voices lie within [lowest, highest] (MIDI numbers) and are at most
  // maxSpan semitones apart from bottom to top.
  ChordVoicer(int voices, int lowest, int highest, int maxSpan);

  // The pitches of the next chord, lowest first.
  std::vector<int> voice(const Chord& chord);

 private:
  std::vector<int> tonesFor(const Chord& chord, size_t firstDoubled) const;
  // The placement of the tones closest to the previous chord; empty when
  // none fits.
  std::vector<int> closestVoicing(const std::vector<int>& tones) const;
  double cost(const std::vector<int>& candidate) const;

  int voices_;
  int lowest_;
  int highest_;
  int maxSpan_;
  std::vector<int> previous_;
};
