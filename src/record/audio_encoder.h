// Turns interleaved float samples into AAC (FFmpeg's own encoder), each
// encoder frame timed by the number of samples before it. Samples are held
// back until the video reaches them, so the audio never outlasts the video.
#pragma once

#include <cstdint>
#include <vector>

#include "record/encoded_stream.h"

namespace ember::record {

class AudioEncoder {
 public:
  // Throws std::runtime_error when AAC is missing or cannot take the rate or
  // channel count.
  AudioEncoder(int sampleRate, int channels);

  void addTo(MediaOutput& output) { stream_.addTo(output); }
  // Takes interleaved samples; non-finite ones become silence, the rest are
  // clipped to [-1, 1].
  void add(const float* interleaved, int frames);
  // Encodes the whole encoder frames that end at or before `sampleLimit`.
  void encodeUpTo(int64_t sampleLimit);
  // Ends the stream at exactly `sampleCount` samples, padding with silence or
  // dropping what lies beyond. Returns the samples added (negative: dropped).
  int64_t finish(int64_t sampleCount);

 private:
  void encodeFromFifo(int samples);
  void addSilence(int64_t samples);

  EncodedStream stream_;
  int channels_;
  int frameSize_;
  ResamplerPtr resampler_;
  AudioFifoPtr fifo_;
  FramePtr frame_ = allocateFrame();
  std::vector<float> interleaved_;           // the caller's samples, made safe
  std::vector<std::vector<float>> planes_;   // the same, one plane per channel
  int64_t samplesSent_ = 0;
};

}  // namespace ember::record
