/*
 * Normalises loudness. The true-peak envelope is computed once. Then each pass derives per-frame
 * limiter gains for the current overall gain, applies both, and re-measures. This repeats until
 * the result is within 0.02 LU of the target or eight passes have run.
 */
#include "loudness_normaliser.h"

#include <algorithm>
#include <cmath>

#include "loudness_meter.h"
#include "peak_limiter.h"

namespace {

StereoBuffer applyGain(const StereoBuffer& mix, double gain, const std::vector<float>& limits) {
  StereoBuffer out(mix.frames());
  for (size_t i = 0; i < mix.frames(); ++i) {
    float g = static_cast<float>(gain) * limits[i];
    out.left[i] = mix.left[i] * g;
    out.right[i] = mix.right[i] * g;
  }
  return out;
}

}  // namespace

NormalisationReport normaliseLoudness(StereoBuffer& mix, double targetLufs, double ceilingDbtp) {
  constexpr int maximumPasses = 8;
  constexpr double tolerance = 0.02;  // LU
  // Measured once on the unscaled mix; every pass reuses it together with its own gain.
  const std::vector<float> envelope = truePeakEnvelope(mix);
  const PeakLimiter limiter(dbToGain(ceilingDbtp), 0.004, 0.15);
  double gain = dbToGain(targetLufs - integratedLoudness(mix));
  std::vector<float> limits;
  StereoBuffer out;
  double loudness = 0;
  // Limiting lowers the loudness a little, so the gain is raised to match.
  for (int pass = 1;; ++pass) {
    limits = limiter.gains(envelope, gain);
    out = applyGain(mix, gain, limits);
    loudness = integratedLoudness(out);
    if (std::abs(loudness - targetLufs) < tolerance || pass == maximumPasses) break;
    // Corrects by the remaining shortfall: measuring -16.3 against a -16 target raises the gain by
    // a further 0.3 dB.
    gain *= dbToGain(targetLufs - loudness);
  }
  NormalisationReport report;
  report.gainDb = gainToDb(gain);
  report.loudness = loudness;
  report.truePeak = truePeakDb(out);
  size_t limited = 0;
  float deepest = 1.0f;
  for (float limit : limits) {
    deepest = std::min(deepest, limit);
    // A frame counts as limited when its limiter gain is below -1 dB, about 0.891.
    if (limit < dbToGain(-1.0)) ++limited;
  }
  report.deepestLimitDb = std::max(0.0, -gainToDb(deepest));
  report.limitedShare = limits.empty() ? 0 : static_cast<double>(limited) / limits.size();
  mix = std::move(out);
  return report;
}
