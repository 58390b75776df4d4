// The driving bass: sawtooth and square through a resonant low-pass whose
// cutoff opens on every note and closes fast, over a sine sub-oscillator.
// Each note starts with a burst of upper harmonics, then settles low.
#pragma once

#include "adsr_envelope.h"
#include "instrument.h"

class BassSynth : public Instrument {
 public:
  void play(const NoteEvent& note, StereoBuffer& out) const override;

 private:
  AdsrEnvelope amplitude_{0.003, 0.18, 0.55, 0.035};
};
