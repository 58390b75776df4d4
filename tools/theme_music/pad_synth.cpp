/*
 * Renders a pad note. Two sawtooths, 7 cents flat on the left and 7 cents sharp on the right, are
 * each mixed with a shared square at the true pitch. Each side then goes through its own low-pass,
 * whose cutoff a slow sine moves in opposite directions. The result is shaped by the ADSR envelope
 * and velocity, then panned.
 */
#include "pad_synth.h"

#include <cmath>

#include "blep_oscillator.h"
#include "svf_filter.h"

void PadSynth::play(const NoteEvent& note, StereoBuffer& out) const {
  constexpr double twoPi = 6.283185307179586;
  const size_t start = secondsToFrames(note.start);
  const size_t frames = secondsToFrames(amplitude_.duration(note.length));
  const double frequency = pitchToHz(note.pitch);
  // This ratio is 2^(7/1200) ≈ 1.00405, or seven cents.
  const double detune = std::pow(2.0, 7.0 / 1200.0);
  // Start phases differ per note so that stacked voices do not line up.
  const uint32_t seed = noteSeed(start, static_cast<uint32_t>(note.pitch));
  // Four separate bytes of the seed give the three oscillator start phases and the LFO phase, each
  // a fraction of a cycle in [0, 1).
  BlepOscillator sawLeft(BlepOscillator::Shape::saw, (seed & 0xFF) / 256.0);
  BlepOscillator sawRight(BlepOscillator::Shape::saw, ((seed >> 8) & 0xFF) / 256.0);
  BlepOscillator square(BlepOscillator::Shape::square, ((seed >> 16) & 0xFF) / 256.0);
  SvfFilter filterLeft, filterRight;
  const double lfoPhase = ((seed >> 24) & 0xFF) / 256.0 * twoPi;
  // Velocity 0 gives 0.6 × cutoff and velocity 1 gives 1.4 × cutoff.
  const double brightness = cutoff_ * (0.6 + 0.8 * note.velocity);
  float panLeft, panRight;
  panGains(note.pan, panLeft, panRight);
  for (size_t i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / sampleRate;
    if (i % 32 == 0) {
      // breathing swings between 0.82 and 1.18 with a period of about 6.7 s; dividing on the right
      // makes one side open as the other closes.
      double breathing = 1.0 + 0.18 * std::sin(twoPi * 0.15 * t + lfoPhase);
      filterLeft.setup(brightness * breathing, 0.8);
      filterRight.setup(brightness / breathing, 0.8);
    }
    float middle = 0.35f * square.next(frequency);
    float left = filterLeft.process(sawLeft.next(frequency / detune) + middle).low;
    float right = filterRight.process(sawRight.next(frequency * detune) + middle).low;
    // The level is the envelope at time t, times velocity, times 0.5.
    double level = amplitude_.level(t, note.length) * note.velocity * 0.5;
    out.add(start + i, static_cast<float>(left * level) * panLeft,
            static_cast<float>(right * level) * panRight);
  }
}
