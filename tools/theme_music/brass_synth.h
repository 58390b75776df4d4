// Bright synth brass for the stabs, the lead and the hits: three detuned
// sawtooths spread across the stereo field, a low-pass that snaps open at
// the attack, and a delayed vibrato on long notes.
#pragma once

#include "adsr_envelope.h"
#include "instrument.h"

class BrassSynth : public Instrument {
 public:
  struct Tone {
    double cutoff;        // resting low-pass corner in Hz
    double snap;          // extra cutoff at the attack, in Hz at full velocity
    double snapDecay;     // seconds, time constant
    AdsrEnvelope amplitude;
  };

  explicit BrassSynth(Tone tone) : tone_(tone) {}

  void play(const NoteEvent& note, StereoBuffer& out) const override;

 private:
  Tone tone_;
};
