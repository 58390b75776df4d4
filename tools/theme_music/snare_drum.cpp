/*
 * Renders one snare or clap hit. A sine body starts 50% above bodyHz and glides down to it,
 * identical in both channels. Per-channel seeded noise is band-limited by a high-pass then a
 * low-pass and gated into bursts 11 ms apart. The sum is scaled by velocity, faded at the end and
 * panned.
 */
#include "snare_drum.h"

#include <algorithm>
#include <cmath>

#include "noise_source.h"
#include "svf_filter.h"

void SnareDrum::play(const NoteEvent& note, StereoBuffer& out) const {
  constexpr double twoPi = 6.283185307179586;
  constexpr double clapSpacing = 0.011;
  // noiseDecay 0.15 with 3 claps gives 1.05 + 0.033 = 1.083 s.
  const double length = tone_.noiseDecay * 7.0 + clapSpacing * tone_.claps;
  const size_t start = secondsToFrames(note.start);
  const size_t frames = secondsToFrames(length);
  NoiseSource noiseLeft(noteSeed(start, 0x534E4C31u));
  NoiseSource noiseRight(noteSeed(start, 0x534E5232u));
  SvfFilter highLeft(tone_.noiseLowCut, 0.7), highRight(tone_.noiseLowCut, 0.7);
  SvfFilter lowLeft(tone_.noiseHighCut, 0.7), lowRight(tone_.noiseHighCut, 0.7);
  float panLeft, panRight;
  panGains(note.pan, panLeft, panRight);
  double phase = 0;
  for (size_t i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / sampleRate;
    // The pitch starts at 1.5 × bodyHz and falls toward it with a 10 ms time constant, reaching
    // about 1.18 × after 10 ms.
    double frequency = tone_.bodyHz * (1.0 + 0.5 * std::exp(-t / 0.01));
    // Accumulating phase rather than computing frequency × t keeps the waveform continuous while
    // the pitch glides.
    phase += frequency / sampleRate;
    // A 1 ms onset ramp avoids a click, and the body dies away with a 60 ms time constant.
    double body = std::sin(twoPi * phase) * std::exp(-t / 0.06) * std::min(1.0, t / 0.001);
    // A clap is a few bursts in quick succession, the last one ringing out.
    int burst = std::min(static_cast<int>(t / clapSpacing), tone_.claps - 1);
    double sinceBurst = t - burst * clapSpacing;
    // Earlier bursts die with a 4 ms constant so each reads as a separate slap; only the last
    // rings for noiseDecay.
    double decay = burst < tone_.claps - 1 ? 0.004 : tone_.noiseDecay;
    // Each burst rises over 0.8 ms before decaying.
    double noiseEnvelope = std::min(1.0, sinceBurst / 0.0008) * std::exp(-sinceBurst / decay);
    // The last 20 ms fade to zero so the end of the hit does not click.
    double fadeOut = std::min(1.0, (length - t) / 0.02);
    double left = lowLeft.process(highLeft.process(noiseLeft.next()).high).low;
    double right = lowRight.process(highRight.process(noiseRight.next()).high).low;
    double common = body * tone_.bodyLevel;
    float l = static_cast<float>((common + left * noiseEnvelope) * note.velocity * fadeOut);
    float r = static_cast<float>((common + right * noiseEnvelope) * note.velocity * fadeOut);
    out.add(start + i, l * panLeft, r * panRight);
  }
}
