// The soft pad: two sawtooths detuned apart and spread left and right, with
// a square between them, through slowly breathing low-pass filters. The
// velocity opens the filter, so the same chord can sit low under speech or
// shine in a build.
#pragma once

#include "adsr_envelope.h"
#include "instrument.h"

class PadSynth : public Instrument {
 public:
  explicit PadSynth(double cutoff) : cutoff_(cutoff) {}

  void play(const NoteEvent& note, StereoBuffer& out) const override;

 private:
  double cutoff_;
  AdsrEnvelope amplitude_{0.7, 1.5, 0.8, 0.8};
};
