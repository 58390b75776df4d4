/*
 * Renders a riser. Each channel gets seeded noise through a band-pass whose centre climbs
 * exponentially from 300 Hz to 8 kHz over the note. The level grows as the square of progress and
 * fades over the last 10 ms.
 */
#include "noise_riser.h"

#include <algorithm>
#include <cmath>

#include "noise_source.h"
#include "svf_filter.h"

void NoiseRiser::play(const NoteEvent& note, StereoBuffer& out) const {
  const size_t start = secondsToFrames(note.start);
  const size_t frames = secondsToFrames(note.length);
  NoiseSource noiseLeft(noteSeed(start, 0x52495331u));
  NoiseSource noiseRight(noteSeed(start, 0x52495332u));
  SvfFilter filterLeft, filterRight;
  for (size_t i = 0; i < frames; ++i) {
    double progress = static_cast<double>(i) / frames;
    // The filters are retuned only every 16 frames, which spares most pow and setup calls while
    // the centre moves only slightly between updates.
    if (i % 16 == 0) {
      // The centre is the geometric sweep, so at progress 0.5 it is 300 × sqrt(26.67) ≈ 1549 Hz.
      double centre = 300.0 * std::pow(8000.0 / 300.0, progress);
      filterLeft.setup(centre, 2.5);
      // The right filter sits 6% higher, so the two channels never carry the same band.
      filterRight.setup(centre * 1.06, 2.5);
    }
    double t = static_cast<double>(i) / sampleRate;
    double envelope = progress * progress * std::min(1.0, (note.length - t) / 0.01) * note.velocity;
    out.add(start + i, static_cast<float>(filterLeft.process(noiseLeft.next()).band * envelope),
            static_cast<float>(filterRight.process(noiseRight.next()).band * envelope));
  }
}
