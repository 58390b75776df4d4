/*
 * Renders one FM note, computing both phases directly from the time of each sample. The modulation
 * index is scaled by velocity and decays over time. The amplitude has a 2 ms attack and an
 * exponential decay, with extra damping after the note's length.
 */
#include "fm_pluck.h"

#include <algorithm>
#include <cmath>

void FmPluck::play(const NoteEvent& note, StereoBuffer& out) const {
  constexpr double twoPi = 6.283185307179586;
  // The note rings for its own decay but is damped soon after its length.
  const double length = std::min(tone_.decay * 7.0, note.length + 0.25);
  const size_t start = secondsToFrames(note.start);
  const size_t frames = secondsToFrames(length);
  const double frequency = pitchToHz(note.pitch);
  float panLeft, panRight;
  panGains(note.pan, panLeft, panRight);
  for (size_t i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / sampleRate;
    double index = tone_.index * (0.4 + 0.6 * note.velocity) * std::exp(-t / tone_.indexDecay);
    double modulator = std::sin(twoPi * frequency * tone_.ratio * t);
    double carrier = std::sin(twoPi * frequency * t + index * modulator);
    double damping = t < note.length ? 1.0 : std::exp(-(t - note.length) / 0.05);
    double envelope = std::min(1.0, t / 0.002) * std::exp(-t / tone_.decay) * damping;
    // A 10 ms ramp to zero at the end of the rendered length keeps the cut silent; for a 0.5 s
    // length it starts at 0.49 s.
    envelope *= std::min(1.0, (length - t) / 0.01);
    float value = static_cast<float>(carrier * envelope * note.velocity);
    out.add(start + i, value * panLeft, value * panRight);
  }
}
