// A look-ahead true-peak limiter worked out offline: from the peak envelope
// of the signal it finds, for every frame, a gain that keeps the peak under
// the ceiling, reaches it with a short ramp before each peak and recovers
// slowly after, so that the limiting neither clicks nor pumps.
#pragma once

#include <cstddef>
#include <vector>

class PeakLimiter {
 public:
  PeakLimiter(double ceiling, double rampSeconds, double releaseSeconds);

  // The gain per frame for the signal whose peak envelope is given,
  // after the signal has been multiplied by inputGain.
  std::vector<float> gains(const std::vector<float>& peakEnvelope, double inputGain) const;

 private:
  double ceiling_;
  size_t ramp_;
  double releaseStep_;
};
