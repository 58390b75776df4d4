// Small sound files made by the tests themselves with libsndfile.
#pragma once

#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace testsound {

constexpr int rate = 44100;

// `frames` frames of a sine, the same in every channel.
inline std::vector<float> sine(double hz, double amplitude, int frames, int channels = 2,
                               int sampleRate = rate) {
  std::vector<float> samples(static_cast<size_t>(frames) * channels);
  for (int i = 0; i < frames; ++i) {
    const float value =
        static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * i / sampleRate));
    for (int c = 0; c < channels; ++c) samples[static_cast<size_t>(i) * channels + c] = value;
  }
  return samples;
}

// Writes interleaved samples; `format` as libsndfile has it. False when
// this libsndfile cannot write that format.
inline bool write(const std::filesystem::path& path, const std::vector<float>& samples,
                  int channels = 2, int sampleRate = rate,
                  int format = SF_FORMAT_WAV | SF_FORMAT_FLOAT) {
  std::filesystem::create_directories(path.parent_path());
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) return false;
  const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / channels;
  const bool complete = sf_writef_float(file, samples.data(), frames) == frames;
  sf_close(file);
  return complete;
}

}  // namespace testsound
