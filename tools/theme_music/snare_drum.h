// Snare or clap: a short pitched body and a burst of band-limited noise. The
// tone decides how bright it is; a dark one sits under speech.
#pragma once

#include "instrument.h"

class SnareDrum : public Instrument {
 public:
  struct Tone {
    double bodyHz;         // pitch of the drum head
    double bodyLevel;
    double noiseLowCut;    // noise high-pass corner
    double noiseHighCut;   // noise low-pass corner
    double noiseDecay;     // seconds, time constant
    int claps;             // 1 for a snare; several quick bursts for a clap
  };

  explicit SnareDrum(Tone tone) : tone_(tone) {}

  void play(const NoteEvent& note, StereoBuffer& out) const override;

 private:
  Tone tone_;
};
