/*
 * Renders one brass note. Three saw oscillators, detuned by -9, 0 and +9 cents and panned apart
 * around the note's pan, are summed per channel. Each channel then goes through its own low-pass,
 * whose cutoff snaps open at the attack. The result is scaled by the envelope, the velocity and
 * 0.33.
 */
#include "brass_synth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "blep_oscillator.h"
#include "svf_filter.h"

void BrassSynth::play(const NoteEvent& note, StereoBuffer& out) const {
  constexpr double twoPi = 6.283185307179586;
  constexpr std::array<double, 3> detuneCents = {-9.0, 0.0, 9.0};
  constexpr std::array<float, 3> spread = {-0.45f, 0.0f, 0.45f};
  const size_t start = secondsToFrames(note.start);
  const size_t frames = secondsToFrames(tone_.amplitude.duration(note.length));
  const double frequency = pitchToHz(note.pitch);
  // The seed depends only on the start frame and the pitch, so the three starting phases (one seed
  // byte each) are identical on every render.
  const uint32_t seed = noteSeed(start, static_cast<uint32_t>(note.pitch) * 7919u);
  std::array<BlepOscillator, 3> oscillators = {
      BlepOscillator(BlepOscillator::Shape::saw, (seed & 0xFF) / 256.0),
      BlepOscillator(BlepOscillator::Shape::saw, ((seed >> 8) & 0xFF) / 256.0),
      BlepOscillator(BlepOscillator::Shape::saw, ((seed >> 16) & 0xFF) / 256.0)};
  std::array<double, 3> ratios{};
  std::array<float, 3> gainsLeft{}, gainsRight{};
  for (size_t v = 0; v < 3; ++v) {
    // Converts cents to a frequency ratio: 9 cents gives 2^(9/1200), about 1.0052.
    ratios[v] = std::pow(2.0, detuneCents[v] / 1200.0);
    panGains(std::clamp(note.pan + spread[v], -1.0f, 1.0f), gainsLeft[v], gainsRight[v]);
  }
  SvfFilter filterLeft, filterRight;
  for (size_t i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / sampleRate;
    if (i % 8 == 0) {
      double cutoff = tone_.cutoff + tone_.snap * note.velocity * std::exp(-t / tone_.snapDecay);
      filterLeft.setup(cutoff, 0.9);
      filterRight.setup(cutoff, 0.9);
    }
    // There is no vibrato for the first 0.3 s. After that its depth ramps linearly, reaching 0.4 %
    // of the frequency at 0.7 s.
    double vibratoDepth = std::clamp((t - 0.3) / 0.4, 0.0, 1.0) * 0.004;
    double bent = frequency * (1.0 + vibratoDepth * std::sin(twoPi * 5.3 * t));
    float left = 0, right = 0;
    for (size_t v = 0; v < 3; ++v) {
      float sample = oscillators[v].next(bent * ratios[v]);
      left += sample * gainsLeft[v];
      right += sample * gainsRight[v];
    }
    double level = tone_.amplitude.level(t, note.length) * note.velocity * 0.33;
    out.add(start + i, static_cast<float>(filterLeft.process(left).low * level),
            static_cast<float>(filterRight.process(right).low * level));
  }
}
