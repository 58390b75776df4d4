// Measures of recorded speech for the tests: loudness and pitch.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

inline double rms(const float* samples, size_t count) {
  double sum = 0;
  for (size_t i = 0; i < count; ++i) sum += double(samples[i]) * samples[i];
  return count ? std::sqrt(sum / count) : 0;
}

// Fundamental frequencies of the voiced 1024-sample windows of mono samples,
// by normalised autocorrelation between 60 and 400 Hz, in increasing order.
inline std::vector<double> pitchEstimates(const std::vector<float>& x, int sampleRate) {
  const size_t window = 1024;
  const float peak = x.empty() ? 0 : *std::max_element(x.begin(), x.end());
  std::vector<double> estimates;
  for (size_t at = 0; at + window < x.size(); at += window / 2) {
    if (rms(&x[at], window) < 0.1 * peak) continue;
    size_t bestLag = 0;
    double best = 0;
    for (size_t lag = size_t(sampleRate / 400); lag <= size_t(sampleRate / 60); ++lag) {
      double product = 0, energyA = 0, energyB = 0;
      for (size_t k = 0; k + lag < window; ++k) {
        product += double(x[at + k]) * x[at + k + lag];
        energyA += double(x[at + k]) * x[at + k];
        energyB += double(x[at + k + lag]) * x[at + k + lag];
      }
      const double correlation = product / std::sqrt(energyA * energyB + 1e-12);
      if (correlation > best) best = correlation, bestLag = lag;
    }
    if (best > 0.6) estimates.push_back(double(sampleRate) / double(bestLag));
  }
  std::sort(estimates.begin(), estimates.end());
  return estimates;
}

// The median fundamental; 0 when nothing is voiced.
inline double medianPitchHz(const std::vector<float>& x, int sampleRate) {
  const std::vector<double> estimates = pitchEstimates(x, sampleRate);
  return estimates.empty() ? 0 : estimates[estimates.size() / 2];
}
