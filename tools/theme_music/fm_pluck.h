// Two-operator FM voice for plucks, mallets and bells: a sine carrier whose
// phase is modulated by a second sine; the modulation index decays faster
// than the note, so the tone goes from bright to pure.
#pragma once

#include "instrument.h"

class FmPluck : public Instrument {
 public:
  struct Tone {
    double ratio;        // modulator frequency over carrier frequency
    double index;        // modulation index at the attack
    double indexDecay;   // seconds, time constant
    double decay;        // seconds, time constant of the amplitude
  };

  explicit FmPluck(Tone tone) : tone_(tone) {}

  void play(const NoteEvent& note, StereoBuffer& out) const override;

 private:
  Tone tone_;
};
