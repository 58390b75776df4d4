/*
 * Renders one bass note into the buffer, adding to what is there: saw and square mixed, passed
 * through a low-pass whose cutoff decays over time, a sine sub added, scaled by the amplitude
 * envelope, soft-clipped with tanh, then panned.
 */
#include "bass_synth.h"

#include <cmath>

#include "blep_oscillator.h"
#include "svf_filter.h"

void BassSynth::play(const NoteEvent& note, StereoBuffer& out) const {
  constexpr double twoPi = 6.283185307179586;
  const size_t start = secondsToFrames(note.start);
  const size_t frames = secondsToFrames(amplitude_.duration(note.length));
  const double frequency = pitchToHz(note.pitch);
  BlepOscillator saw(BlepOscillator::Shape::saw);
  BlepOscillator square(BlepOscillator::Shape::square, 0.25);
  SvfFilter filter;
  float panLeft, panRight;
  panGains(note.pan, panLeft, panRight);
  for (size_t i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / sampleRate;
    // The filter coefficients are recomputed only every 8 frames. The cutoff starts at 140 +
    // 1800·v² Hz, which is 1940 Hz at velocity 1 and 590 Hz at 0.5, and falls back toward 140 Hz
    // with a 90 ms time constant.
    if (i % 8 == 0) {
      double cutoff = 140.0 + 1800.0 * note.velocity * note.velocity * std::exp(-t / 0.09);
      filter.setup(cutoff, 1.5);
    }
    double raw = 0.55 * saw.next(frequency) + 0.3 * square.next(frequency);
    double sub = std::sin(twoPi * frequency * t);
    double value = filter.process(static_cast<float>(raw)).low + 0.7 * sub;
    value = std::tanh(1.4 * value * amplitude_.level(t, note.length)) * note.velocity;
    out.add(start + i, static_cast<float>(value) * panLeft, static_cast<float>(value) * panRight);
  }
}
