/*
 * Computes only the reverb tail. The input is summed to mono, scaled, delayed by the pre-delay and
 * high-passed. It then feeds two channels, each made of eight parallel feedback comb filters
 * followed by four all-pass stages in series. The right channel's delays are 23 samples longer,
 * which decorrelates it from the left.
 */
#include "stereo_reverb.h"

#include <array>

#include "svf_filter.h"

namespace {

class CombFilter {
 public:
  explicit CombFilter(size_t length) : buffer_(length) {}

  // The loop contains a one-pole low-pass: with damping 0.2, store_ keeps 80% of the new output
  // and 20% of its previous value, so treble fades faster on each pass.
  float process(float input, float feedback, float damping) {
    float output = buffer_[index_];
    store_ = output * (1.0f - damping) + store_ * damping;
    buffer_[index_] = input + store_ * feedback;
    if (++index_ == buffer_.size()) index_ = 0;
    return output;
  }

 private:
  std::vector<float> buffer_;
  size_t index_ = 0;
  float store_ = 0;
};

class AllPassFilter {
 public:
  explicit AllPassFilter(size_t length) : buffer_(length) {}

  float process(float input) {
    float delayed = buffer_[index_];
    // The stage feeds back half of the delayed value and returns delayed minus input.
    buffer_[index_] = input + delayed * 0.5f;
    if (++index_ == buffer_.size()) index_ = 0;
    return delayed - input;
  }

 private:
  std::vector<float> buffer_;
  size_t index_ = 0;
};

// Mutually prime delays in samples at 44.1 kHz.
constexpr std::array<size_t, 8> combLengths = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<size_t, 4> allPassLengths = {556, 441, 341, 225};
constexpr size_t stereoSpread = 23;

struct ReverbChannel {
  explicit ReverbChannel(size_t spread) {
    // Every delay in the channel is lengthened by the same spread.
    for (size_t length : combLengths) combs.emplace_back(length + spread);
    for (size_t length : allPassLengths) allPasses.emplace_back(length + spread);
  }

  float process(float input, float feedback, float damping) {
    float sum = 0;
    // The combs run in parallel on the same input and are summed; the sum then passes through the
    // all-passes in series.
    for (CombFilter& comb : combs) sum += comb.process(input, feedback, damping);
    for (AllPassFilter& allPass : allPasses) sum = allPass.process(sum);
    return sum;
  }

  std::vector<CombFilter> combs;
  std::vector<AllPassFilter> allPasses;
};

}  // namespace

StereoBuffer StereoReverb::process(const StereoBuffer& input) const {
  // roomSize 0 gives feedback 0.7 and 1 gives 0.98; 0.5 gives 0.84.
  const float feedback = static_cast<float>(0.7 + 0.28 * settings_.roomSize);
  // damping 1 maps to a loop coefficient of 0.4.
  const float damping = static_cast<float>(settings_.damping * 0.4);
  const size_t preDelay = secondsToFrames(settings_.preDelay);
  ReverbChannel left(0), right(stereoSpread);
  SvfFilter lowCut(settings_.lowCut, 0.7);
  StereoBuffer wet(input.frames());
  for (size_t i = 0; i < input.frames(); ++i) {
    // The input is silence until preDelay frames have passed; after that, (left + right) × 0.015
    // equals the channel mean × 0.03.
    float dry = i >= preDelay ? (input.left[i - preDelay] + input.right[i - preDelay]) * 0.015f : 0;
    float feed = lowCut.process(dry).high;
    wet.left[i] = left.process(feed, feedback, damping);
    wet.right[i] = right.process(feed, feedback, damping);
  }
  return wet;
}
