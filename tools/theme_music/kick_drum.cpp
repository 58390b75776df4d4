#include "kick_drum.h"

#include <algorithm>
#include <cmath>

#include "noise_source.h"
#include "svf_filter.h"

void KickDrum::play(const NoteEvent& note, StereoBuffer& out) const {
  constexpr double length = 0.55;
  constexpr double twoPi = 6.283185307179586;
  const size_t start = secondsToFrames(note.start);
  const size_t frames = secondsToFrames(length);
  NoiseSource noise(noteSeed(start, 0x4B49434Bu));
  SvfFilter click(3000.0, 0.9);
  float panLeft, panRight;
  panGains(note.pan, panLeft, panRight);
  double phase = 0;
  double knockPhase = 0;
  for (size_t i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / sampleRate;
    double frequency = 48.0 + 90.0 * std::exp(-t / 0.045) + 260.0 * std::exp(-t / 0.006);
    phase += frequency / sampleRate;
    // The last 40 ms fade to zero so that the cut is silent.
    double fadeOut = std::min(1.0, (length - t) / 0.04);
    double amplitude = std::min(1.0, t / 0.0015) * std::exp(-t / 0.2) * fadeOut;
    double body = std::tanh(1.8 * std::sin(twoPi * phase) * amplitude) / std::tanh(1.8);
    double snap = click.process(noise.next()).band * std::exp(-t / 0.004) * 0.3;
    // The knock: a short falling tone that gives the beat weight in the
    // low mids as well as in the sub range.
    knockPhase += (180.0 + 340.0 * std::exp(-t / 0.02)) / sampleRate;
    double knock = std::sin(twoPi * knockPhase) * std::exp(-t / 0.035) * std::min(1.0, t / 0.001) * 0.5;
    float value = static_cast<float>((body + snap + knock) * note.velocity);
    out.add(start + i, value * panLeft, value * panRight);
  }
}
