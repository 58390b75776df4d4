#include "peak_limiter.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "stereo_buffer.h"

PeakLimiter::PeakLimiter(double ceiling, double rampSeconds, double releaseSeconds)
    : ceiling_(ceiling),
      ramp_(std::max<size_t>(1, secondsToFrames(rampSeconds))),
      releaseStep_(1.0 - std::exp(-1.0 / (releaseSeconds * sampleRate))) {}

std::vector<float> PeakLimiter::gains(const std::vector<float>& peakEnvelope, double inputGain) const {
  const size_t frames = peakEnvelope.size();
  if (frames == 0) return {};
  std::vector<float> required(frames);
  for (size_t i = 0; i < frames; ++i) {
    double peak = peakEnvelope[i] * inputGain;
    required[i] = static_cast<float>(peak > ceiling_ ? ceiling_ / peak : 1.0);
  }
  // The smallest required gain within ramp_ frames either side (a sliding
  // minimum over a monotonic queue).
  std::vector<float> lowest(frames);
  std::deque<size_t> window;
  for (size_t i = 0; i < frames + ramp_; ++i) {
    if (i < frames) {
      while (!window.empty() && required[window.back()] >= required[i]) window.pop_back();
      window.push_back(i);
    }
    if (i < ramp_) continue;
    size_t centre = i - ramp_;
    while (window.front() + ramp_ < centre) window.pop_front();
    lowest[centre] = required[window.front()];
  }
  // Slow recovery: the gain may drop at once but rises only gradually.
  float held = 1.0f;
  for (size_t i = 0; i < frames; ++i) {
    held = std::min(lowest[i], static_cast<float>(held + (1.0 - held) * releaseStep_));
    lowest[i] = held;
  }
  // A moving average over the same width turns every drop into a ramp.
  // Each average stays below the gain its centre frame requires, because
  // every value averaged already saw that frame; the ends are padded with
  // their edge values, which saw it too.
  const size_t width = 2 * ramp_ + 1;
  std::vector<double> runningSum(frames + width, 0.0);
  for (size_t k = 0; k + 1 < runningSum.size(); ++k) {
    size_t source = std::clamp<size_t>(k, ramp_, frames + ramp_ - 1) - ramp_;
    runningSum[k + 1] = runningSum[k] + lowest[source];
  }
  std::vector<float> result(frames);
  for (size_t centre = 0; centre < frames; ++centre) {
    result[centre] = static_cast<float>((runningSum[centre + width] - runningSum[centre]) / width);
  }
  return result;
}
