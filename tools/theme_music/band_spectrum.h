// Linear frequency bands of the most recent samples of a track, as the show
// reads them: a Blackman-windowed FFT of the mono mix, its bins summed by
// energy into equal bands, band 0 the lowest. A full-scale sine gives 1 in
// its band.
#pragma once

#include <memory>
#include <vector>

#include "stereo_buffer.h"

class BandSpectrum {
 public:
  BandSpectrum(size_t fftSize, size_t bands);
  ~BandSpectrum();

  BandSpectrum(const BandSpectrum&) = delete;
  BandSpectrum& operator=(const BandSpectrum&) = delete;

  // The bands of the fftSize frames that end at endFrame (silence before
  // the start of the track).
  const std::vector<float>& analyse(const StereoBuffer& audio, size_t endFrame);

  double bandWidthHz() const { return sampleRate * 0.5 / bands_.size(); }

 private:
  struct Fft;

  size_t fftSize_;
  std::unique_ptr<Fft> fft_;
  std::vector<float> window_;
  double scale_ = 1;
  std::vector<float> input_;
  std::vector<float> bands_;
};
