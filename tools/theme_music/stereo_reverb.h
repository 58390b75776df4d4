// A Schroeder-Moorer stereo reverb: eight damped comb filters in parallel
// and four all-pass diffusers in series per side, the right side tuned slightly apart
// for width. The input is high-passed so that the tail never blurs the kick
// and bass in the lowest bands.
#pragma once

#include "stereo_buffer.h"

class StereoReverb {
 public:
  struct Settings {
    double roomSize;     // comb feedback, 0..1
    double damping;      // high-frequency loss in the tail, 0..1
    double preDelay;     // seconds
    double lowCut;       // Hz
  };

  explicit StereoReverb(Settings settings) : settings_(settings) {}

  // The wet signal only.
  StereoBuffer process(const StereoBuffer& input) const;

 private:
  Settings settings_;
};
