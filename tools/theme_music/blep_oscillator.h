// Band-limited sawtooth and square waves: the naive waveforms with their
// discontinuities smoothed by a polynomial band-limited step, which keeps
// aliasing far below the audible level for the pitches of the theme.
#pragma once

#include "stereo_buffer.h"

class BlepOscillator {
 public:
  enum class Shape { saw, square };

  explicit BlepOscillator(Shape shape, double phase = 0) : shape_(shape), phase_(phase) {}

  // One sample at the given frequency, then advances the phase.
  float next(double frequency) {
    double step = frequency / sampleRate;
    double value;
    if (shape_ == Shape::saw) {
      value = 2.0 * phase_ - 1.0 - blep(phase_, step);
    } else {
      double half = phase_ + 0.5;
      if (half >= 1.0) half -= 1.0;
      value = (phase_ < 0.5 ? 1.0 : -1.0) + blep(phase_, step) - blep(half, step);
    }
    phase_ += step;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return static_cast<float>(value);
  }

 private:
  static double blep(double t, double step) {
    if (t < step) {
      t /= step;
      return t + t - t * t - 1.0;
    }
    if (t > 1.0 - step) {
      t = (t - 1.0) / step;
      return t * t + t + t + 1.0;
    }
    return 0.0;
  }

  Shape shape_;
  double phase_;
};
