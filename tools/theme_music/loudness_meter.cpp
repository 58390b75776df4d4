/*
 * Measures loudness and true peak. Integrated loudness K-weights each channel with two biquads and
 * sums the squared output into 100 ms slots. Four consecutive slots form each 400 ms block, and
 * the blocks are gated first absolutely, then relatively. The true-peak envelope adds three fixed
 * windowed-sinc interpolators between samples.
 */
#include "loudness_meter.h"

#include <algorithm>
#include <array>

namespace {

// Direct-form biquad in double precision.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0, z2 = 0;

  double process(double x) {
    // z1 and z2 carry state from sample to sample, so one Biquad must see a single channel's
    // samples in order.
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The two K-weighting stages (a high shelf modelling the head and a
// high-pass) designed for the actual sample rate by the bilinear transform
// from their analogue prototypes.
std::array<Biquad, 2> kWeighting() {
  const double pi = 3.14159265358979323846;
  double f0 = 1681.974450955533;
  double gainDb = 3.999843853973347;
  double q = 0.7071752369554196;
  // Prewarping with k = tan(pi·f0/fs) keeps the corner at f0 at whatever the sample rate is.
  double k = std::tan(pi * f0 / sampleRate);
  double vh = std::pow(10.0, gainDb / 20.0);
  double vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1.0 + k / q + k * k;
  Biquad shelf{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
               (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
               (1.0 - k / q + k * k) / a0};
  f0 = 38.13547087602444;
  q = 0.5003270373238773;
  k = std::tan(pi * f0 / sampleRate);
  a0 = 1.0 + k / q + k * k;
  Biquad highPass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
  return {shelf, highPass};
}

// The 1e-30 keeps log10 finite for silent blocks, giving about -300.7 instead of minus infinity.
double blockLoudness(double meanSquare) { return -0.691 + 10.0 * std::log10(meanSquare + 1e-30); }

// Interpolation taps for the points a quarter, a half and three quarters
// between two samples: a Blackman-windowed sinc over 16 neighbours.
constexpr int tapsBefore = 7;
constexpr int taps = 16;

std::array<std::array<double, taps>, 3> interpolationTaps() {
  const double pi = 3.14159265358979323846;
  std::array<std::array<double, taps>, 3> result{};
  for (int phase = 0; phase < 3; ++phase) {
    // The three phases interpolate at 0.25, 0.5 and 0.75 of the way from sample n to sample n+1.
    double fraction = (phase + 1) * 0.25;
    double sum = 0;
    for (int j = 0; j < taps; ++j) {
      double x = fraction - (j - tapsBefore);  // distance from neighbour j
      // x is never an integer, because fraction is 0.25, 0.5 or 0.75, so the sinc never divides by
      // zero.
      double sinc = std::sin(pi * x) / (pi * x);
      double w = 0.42 + 0.5 * std::cos(pi * x / 8.0) + 0.08 * std::cos(2.0 * pi * x / 8.0);
      result[phase][j] = sinc * w;
      sum += result[phase][j];
    }
    // Each phase is normalised to sum to 1, so a constant signal interpolates to itself.
    for (double& tap : result[phase]) tap /= sum;
  }
  return result;
}

}  // namespace

double integratedLoudness(const StereoBuffer& signal) {
  const size_t hop = sampleRate / 10;  // 100 ms
  std::vector<double> hopEnergy;       // K-weighted energy of both channels per 100 ms
  // Both channels add into the same slots, so each slot holds left plus right energy. Each channel
  // gets fresh filter state.
  for (const std::vector<float>* channel : {&signal.left, &signal.right}) {
    std::array<Biquad, 2> filters = kWeighting();
    for (size_t i = 0; i < channel->size(); ++i) {
      double y = filters[1].process(filters[0].process((*channel)[i]));
      size_t slot = i / hop;
      if (slot >= hopEnergy.size()) hopEnergy.resize(slot + 1, 0.0);
      hopEnergy[slot] += y * y;
    }
  }
  // Only complete 100 ms steps form blocks of four.
  size_t completeHops = signal.frames() / hop;
  std::vector<double> blocks;
  // A block starts at every slot, so blocks overlap by three slots. For example, 10 complete slots
  // give 7 blocks, and fewer than 4 give none.
  for (size_t first = 0; first + 4 <= completeHops; ++first) {
    double energy = hopEnergy[first] + hopEnergy[first + 1] + hopEnergy[first + 2] + hopEnergy[first + 3];
    blocks.push_back(energy / (4.0 * hop));
  }
  auto gatedMean = [&](double threshold) {
    double sum = 0;
    size_t count = 0;
    for (double block : blocks) {
      if (blockLoudness(block) > threshold) {
        sum += block;
        ++count;
      }
    }
    return count == 0 ? 0.0 : sum / count;
  };
  double absoluteGated = gatedMean(-70.0);
  // When no block is above -70, including when there are no blocks at all, the result is -70.
  if (absoluteGated <= 0) return -70.0;
  double relativeThreshold = blockLoudness(absoluteGated) - 10.0;
  // The relative gate sits 10 LU below the absolute-gated mean, but never below -70.
  return blockLoudness(gatedMean(std::max(-70.0, relativeThreshold)));
}

std::vector<float> truePeakEnvelope(const StereoBuffer& signal) {
  static const auto interpolation = interpolationTaps();
  const size_t frames = signal.frames();
  std::vector<float> envelope(frames, 0.0f);
  for (const std::vector<float>* channel : {&signal.left, &signal.right}) {
    const std::vector<float>& x = *channel;
    for (size_t n = 0; n < frames; ++n) {
      float peak = std::abs(x[n]);
      for (const auto& phaseTaps : interpolation) {
        double value = 0;
        for (int j = 0; j < taps; ++j) {
          long index = static_cast<long>(n) + j - tapsBefore;
          if (index >= 0 && index < static_cast<long>(frames)) value += x[index] * phaseTaps[j];
        }
        peak = std::max(peak, static_cast<float>(std::abs(value)));
      }
      // Keeps the larger of the two channels' peaks for this frame.
      envelope[n] = std::max(envelope[n], peak);
    }
  }
  return envelope;
}

double truePeakDb(const StereoBuffer& signal) {
  std::vector<float> envelope = truePeakEnvelope(signal);
  float peak = envelope.empty() ? 0.0f : *std::max_element(envelope.begin(), envelope.end());
  // The 1e-9 floor keeps silence finite, at -180 dBTP.
  return gainToDb(std::max(peak, 1e-9f));
}
