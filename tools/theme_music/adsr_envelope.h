// Attack-decay-sustain-release envelope evaluated in closed form at a time
// since the note began, so that every note renders on its own. The attack is
// linear; decay and release are exponential with the given time constants.
#pragma once

#include <cmath>

struct AdsrEnvelope {
  double attack = 0.005;   // seconds to full level
  double decay = 0.2;      // time constant towards the sustain level
  double sustain = 0.7;    // level while held
  double release = 0.2;    // time constant after the key is let go

  double level(double t, double gate) const {
    if (t < 0) return 0;
    if (t < gate) return held(t);
    return held(gate) * std::exp(-(t - gate) / release);
  }

  // Time after which the envelope stays below -60 dB.
  double duration(double gate) const { return gate + release * 7.0; }

 private:
  double held(double t) const {
    if (t < attack) return t / attack;
    return sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
  }
};
