/*
 * Computes the band amplitudes of a mono window. The Blackman window and the real FFT are built
 * once. Each call windows the samples in place, transforms them, and sums squared bin magnitudes
 * band by band.
 */
#include "audio/spectrum_analyser.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <vector>

namespace ember::audio {

struct SpectrumAnalyserImp {
  kiss_fftr_cfg fft = nullptr;
  std::vector<float> window = std::vector<float>(SpectrumAnalyser::windowLength);
  std::vector<kiss_fft_cpx> bins = std::vector<kiss_fft_cpx>(SpectrumAnalyser::windowLength / 2 + 1);
  // Turns the summed squared magnitudes of a band into the amplitude of a
  // sine of the same energy: 4 / (N * sum of the squared window).
  float bandScale = 0;
};

SpectrumAnalyser::SpectrumAnalyser() : imp_(std::make_unique<SpectrumAnalyserImp>()) {
  imp_->fft = kiss_fftr_alloc(windowLength, 0, nullptr, nullptr);
  if (!imp_->fft) throw std::bad_alloc();
  double windowEnergy = 0;
  for (int n = 0; n < windowLength; ++n) {
    const double phase = 2.0 * std::numbers::pi * n / (windowLength - 1);
    const double w = 0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2.0 * phase);
    imp_->window[n] = static_cast<float>(w);
    windowEnergy += w * w;
  }
  // For a sine of amplitude A, the positive half of the spectrum holds about N·A²·Σw²/4, so a
  // band's energy times this scale is A², and its root is A.
  imp_->bandScale = static_cast<float>(4.0 / (windowLength * windowEnergy));
}

SpectrumAnalyser::~SpectrumAnalyser() { kiss_fftr_free(imp_->fft); }

void SpectrumAnalyser::analyse(float* samples, float* values) {
  for (int n = 0; n < windowLength; ++n) samples[n] *= imp_->window[n];
  kiss_fftr(imp_->fft, samples, imp_->bins.data());
  // 2048 / 2 / 64 gives 16 bins per band: band 0 takes bins 0 to 15 and band 63 bins 1008 to 1023,
  // so the Nyquist bin 1024 is left out.
  constexpr int binsPerBand = windowLength / 2 / bands;
  for (int band = 0; band < bands; ++band) {
    float energy = 0;
    for (int k = band * binsPerBand; k < (band + 1) * binsPerBand; ++k) {
      const kiss_fft_cpx& bin = imp_->bins[k];
      energy += bin.r * bin.r + bin.i * bin.i;
    }
    values[band] = std::min(std::sqrt(energy * imp_->bandScale), 1.0f);
  }
}

}  // namespace ember::audio
