// Two-pole state-variable filter (trapezoidal integration), stable under fast
// cutoff changes, giving low-, band- and high-pass outputs at once.
#pragma once

#include <algorithm>
#include <cmath>

#include "stereo_buffer.h"

class SvfFilter {
 public:
  struct Output {
    float low;
    float band;
    float high;
  };

  SvfFilter(double cutoff = 1000.0, double q = 0.707) { setup(cutoff, q); }

  void setup(double cutoff, double q) {
    // Capping at 0.45 of the sample rate keeps the tan argument at most 0.45π, short of its pole
    // at π/2; the floor is 10 Hz.
    cutoff = std::clamp(cutoff, 10.0, sampleRate * 0.45);
    g_ = std::tan(3.14159265358979 * cutoff / sampleRate);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
  }

  Output process(float input) {
    // The integrator states carry over between calls and setup leaves them alone, so each channel
    // needs its own filter.
    double v3 = input - ic2_;
    double v1 = a1_ * ic1_ + a2_ * v3;
    double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    // High-pass is the input minus the damped band and the low output.
    return {static_cast<float>(v2), static_cast<float>(v1),
            static_cast<float>(input - k_ * v1 - v2)};
  }

 private:
  double g_ = 0, k_ = 0, a1_ = 0, a2_ = 0, a3_ = 0;
  double ic1_ = 0, ic2_ = 0;
};
