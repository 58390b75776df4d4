/*
 * Renders one cymbal hit. Each channel gets its own seeded noise, which passes through two chained
 * high-pass stages at the tone's corner. The result is shaped by a linear attack and then an
 * exponential decay, and added panned into the output. The seeds depend on the start frame, so
 * hits at different times differ, yet the same hit renders identically on every run.
 */
#include "noise_cymbal.h"

#include <algorithm>
#include <cmath>

#include "noise_source.h"
#include "svf_filter.h"

void NoiseCymbal::play(const NoteEvent& note, StereoBuffer& out) const {
  // The hit lasts the attack plus seven decay time constants, where exp(-7) leaves under 0.1% of
  // full level; attack 0.002 s and decay 0.05 s give 0.352 s.
  const double length = tone_.attack + tone_.decay * 7.0;
  const size_t start = secondsToFrames(note.start);
  const size_t frames = secondsToFrames(length);
  // Each side uses a different salt, so left and right get uncorrelated noise rather than one
  // centred signal.
  NoiseSource noiseLeft(noteSeed(start, 0x48415431u));
  NoiseSource noiseRight(noteSeed(start, 0x48415432u));
  SvfFilter firstLeft(tone_.lowCut, 0.8), secondLeft(tone_.lowCut, 0.6);
  SvfFilter firstRight(tone_.lowCut, 0.8), secondRight(tone_.lowCut, 0.6);
  float panLeft, panRight;
  panGains(note.pan, panLeft, panRight);
  for (size_t i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / sampleRate;
    double envelope = t < tone_.attack ? t / tone_.attack
                                       : std::exp(-(t - tone_.attack) / tone_.decay);
    // The last 10 ms fade linearly to zero so the cut at the end does not click; 5 ms before the
    // end the factor is 0.5.
    envelope *= std::min(1.0, (length - t) / 0.01) * note.velocity;
    float left = secondLeft.process(firstLeft.process(noiseLeft.next()).high).high;
    float right = secondRight.process(firstRight.process(noiseRight.next()).high).high;
    out.add(start + i, static_cast<float>(left * envelope) * panLeft,
            static_cast<float>(right * envelope) * panRight);
  }
}
