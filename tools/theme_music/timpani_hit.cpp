/*
 * Renders each timpani note as four seconds of sound added into the output: four sine modes at set
 * frequency ratios, each decaying at its own rate, over low-passed noise for the thump. A 2 ms
 * onset ramp and a 50 ms closing ramp keep both edges from clicking.
 */
#include "timpani_hit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "noise_source.h"
#include "svf_filter.h"

void TimpaniHit::play(const NoteEvent& note, StereoBuffer& out) const {
  constexpr double twoPi = 6.283185307179586;
  struct Mode {
    double ratio;
    double level;
    double decay;
  };
  constexpr std::array<Mode, 4> modes = {
      Mode{1.0, 1.0, 0.9}, Mode{1.504, 0.45, 0.5}, Mode{1.742, 0.3, 0.4}, Mode{2.0, 0.25, 0.35}};
  const double length = 4.0;
  const size_t start = secondsToFrames(note.start);
  const size_t frames = secondsToFrames(length);
  const double frequency = pitchToHz(note.pitch);
  NoiseSource noise(noteSeed(start, 0x54494D50u));
  SvfFilter thump(350.0, 0.7);
  std::array<double, modes.size()> phases{};
  float panLeft, panRight;
  panGains(note.pan, panLeft, panRight);
  for (size_t i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / sampleRate;
    // The pitch factor starts at 1.12 and falls to about 1.044 by 50 ms, so every mode glides down
    // onto its ratio.
    double settle = 1.0 + 0.12 * std::exp(-t / 0.05);
    double value = 0;
    for (size_t m = 0; m < modes.size(); ++m) {
      phases[m] += frequency * modes[m].ratio * settle / sampleRate;
      value += std::sin(twoPi * phases[m]) * modes[m].level * std::exp(-t / modes[m].decay);
    }
    value += thump.process(noise.next()).low * 3.0 * std::exp(-t / 0.06);
    value *= std::min(1.0, t / 0.002) * std::min(1.0, (length - t) / 0.05) * note.velocity * 0.5;
    out.add(start + i, static_cast<float>(value) * panLeft, static_cast<float>(value) * panRight);
  }
}
