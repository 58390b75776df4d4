// Hats, shakers and crash cymbals: white noise through two high-pass stages
// (so that little of it reaches the speech range) and a decaying envelope.
#pragma once

#include "instrument.h"

class NoiseCymbal : public Instrument {
 public:
  struct Tone {
    double lowCut;     // high-pass corner in Hz
    double attack;     // seconds
    double decay;      // seconds, time constant
  };

  explicit NoiseCymbal(Tone tone) : tone_(tone) {}

  void play(const NoteEvent& note, StereoBuffer& out) const override;

 private:
  Tone tone_;
};
