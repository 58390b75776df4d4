// The spectrum of a channel's recent output: 64 bands of equal width from
// 0 Hz to half the sample rate (about 345 Hz each at 44.1 kHz), band 0 the
// lowest.
//
// The window is the last 2048 samples (46 ms) of the channel, mixed to mono
// after the channel's volume, shaped by a Blackman window and transformed
// with a real FFT; each band gathers 16 of the 1024 bins. 46 ms hold two
// periods of a 45 Hz bass, so band 0 reads steady from frame to frame
// whatever the phase of the wave, and are still short enough to rise and
// fall with every beat at 30 frames a second. A band's value is
// the amplitude of the sine that would carry the band's energy: a pure tone
// of amplitude 0.5 inside a band reads 0.5 there and about 0 elsewhere.
// Values are clamped to [0, 1]. Music mastered around -16 LUFS reads about
// 0.05 between beats and 0.3 to 0.5 on the kick in band 0 (and 0.02 to 0.2
// in band 1), which the canvas grain (4.4 x band 0, raised to 2.8) turns
// into a swing from about 0.02 to 2 and more: a clear pulse on the beat.
#pragma once

#include <memory>

namespace ember::audio {

struct SpectrumAnalyserImp;

class SpectrumAnalyser {
 public:
  static constexpr int windowLength = 2048;
  static constexpr int bands = 64;

  SpectrumAnalyser();  // throws std::bad_alloc when the FFT cannot be set up
  ~SpectrumAnalyser();
  SpectrumAnalyser(const SpectrumAnalyser&) = delete;
  SpectrumAnalyser& operator=(const SpectrumAnalyser&) = delete;

  // `samples`: windowLength mono samples, oldest first; it is overwritten
  // with the windowed signal. Writes `bands` values. Allocates nothing.
  void analyse(float* samples, float* values);

 private:
  std::unique_ptr<SpectrumAnalyserImp> imp_;
};

}  // namespace ember::audio
