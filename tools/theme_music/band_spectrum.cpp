/*
 * Measures band amplitudes of a stereo buffer with a real FFT. The constructor sets up the
 * kiss_fftr plan, a Blackman window and the output scale. analyse then windows the mono mix of the
 * fftSize frames ending at endFrame, transforms them, and sums the energy of equal groups of bins
 * into each band. The vector it returns is the object's own storage, overwritten by the next call.
 */
#include "band_spectrum.h"

#include <kiss_fftr.h>

#include <cmath>
#include <stdexcept>

// Owns the kiss_fftr plan; copies are deleted so that the plan is freed once.
struct BandSpectrum::Fft {
  explicit Fft(size_t size) : config(kiss_fftr_alloc(static_cast<int>(size), 0, nullptr, nullptr)) {
    if (config == nullptr) throw std::runtime_error("cannot set up the FFT");
  }
  ~Fft() { kiss_fftr_free(config); }

  Fft(const Fft&) = delete;
  Fft& operator=(const Fft&) = delete;

  kiss_fftr_cfg config;
  std::vector<kiss_fft_cpx> output;
};

BandSpectrum::BandSpectrum(size_t fftSize, size_t bands)
    : fftSize_(fftSize), fft_(std::make_unique<Fft>(fftSize)), window_(fftSize), input_(fftSize),
      bands_(bands) {
  // Each band must get a whole number of bins: fftSize 2048 with 32 bands gives 32 bins each.
  if (bands == 0 || fftSize % (2 * bands) != 0) {
    throw std::invalid_argument("the FFT size must be a multiple of twice the band count");
  }
  // A real FFT of N samples gives N/2 + 1 bins; the bands cover only the first N/2, so the top bin
  // is never summed.
  fft_->output.resize(fftSize / 2 + 1);
  const double pi = 3.14159265358979323846;
  double sum = 0, sumOfSquares = 0;
  for (size_t i = 0; i < fftSize; ++i) {
    double x = 2.0 * pi * i / (fftSize - 1);
    // Dividing by fftSize - 1 makes the window 0 at both the first and the last sample.
    window_[i] = static_cast<float>(0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2.0 * x));
    sum += window_[i];
    sumOfSquares += window_[i] * window_[i];
  }
  // Amplitude 1 for a bin-centred sine, divided by the root of the window's
  // noise bandwidth so that summing a sine's bins by energy gives 1 again.
  double noiseBandwidth = fftSize * sumOfSquares / (sum * sum);
  scale_ = 2.0 / sum / std::sqrt(noiseBandwidth);
}

BandSpectrum::~BandSpectrum() = default;

const std::vector<float>& BandSpectrum::analyse(const StereoBuffer& audio, size_t endFrame) {
  for (size_t i = 0; i < fftSize_; ++i) {
    // Frame index endFrame - fftSize + i, zero before the start or past the end.
    size_t frame = endFrame + i;
    bool inside = frame >= fftSize_ && frame - fftSize_ < audio.frames();
    float mono = inside ? 0.5f * (audio.left[frame - fftSize_] + audio.right[frame - fftSize_]) : 0.0f;
    input_[i] = mono * window_[i];
  }
  kiss_fftr(fft_->config, input_.data(), fft_->output.data());
  const size_t binsPerBand = fftSize_ / 2 / bands_.size();
  for (size_t band = 0; band < bands_.size(); ++band) {
    double energy = 0;
    // Band 0 starts at bin 0, so the constant part of the signal counts towards it.
    for (size_t bin = band * binsPerBand; bin < (band + 1) * binsPerBand; ++bin) {
      const kiss_fft_cpx& value = fft_->output[bin];
      energy += static_cast<double>(value.r) * value.r + static_cast<double>(value.i) * value.i;
    }
    bands_[band] = static_cast<float>(std::sqrt(energy) * scale_);
  }
  return bands_;
}
