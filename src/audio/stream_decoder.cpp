/*
 * Opens a file with libsndfile and reads it in blocks of up to 1024 file frames, turning each into
 * a stereo frame. When the rates match, read copies those frames. Otherwise it interpolates
 * between the two file frames around each output position, advancing by step_ file frames per
 * output frame.
 */
#include "audio/stream_decoder.h"

#include <sndfile.h>

#include "platform/audio_output.h"

namespace ember::audio {
namespace {
constexpr size_t blockCapacityFrames = 1024;
}  // namespace

std::unique_ptr<StreamDecoder> StreamDecoder::open(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) return nullptr;
  // Files with no channels or no positive sample rate are closed and refused.
  if (info.channels < 1 || info.samplerate <= 0) {
    sf_close(file);
    return nullptr;
  }
  return std::unique_ptr<StreamDecoder>(new StreamDecoder(file, info.channels, info.samplerate));
}

StreamDecoder::StreamDecoder(SNDFILE* file, int channels, int sampleRate)
    : file_(file),
      channels_(channels),
      step_(static_cast<double>(sampleRate) / platform::audioSampleRate),
      block_(blockCapacityFrames * static_cast<size_t>(channels)) {}

StreamDecoder::~StreamDecoder() { sf_close(file_); }

bool StreamDecoder::nextFileFrame(float& left, float& right) {
  if (blockPosition_ == blockFrames_) {
    sf_count_t got = sf_readf_float(file_, block_.data(), blockCapacityFrames);
    blockFrames_ = got > 0 ? static_cast<size_t>(got) : 0;
    blockPosition_ = 0;
    if (blockFrames_ == 0) return false;
  }
  const float* frame = &block_[blockPosition_++ * static_cast<size_t>(channels_)];
  left = frame[0];
  right = channels_ == 1 ? frame[0] : frame[1];
  return true;
}

size_t StreamDecoder::read(float* out, size_t frames) {
  size_t produced = 0;
  if (ended_) return 0;
  if (step_ == 1.0) {
    while (produced < frames && nextFileFrame(out[2 * produced], out[2 * produced + 1]))
      ++produced;
    return produced;
  }
  if (!primed_) {
    primed_ = true;
    // A file with fewer than two frames ends here and yields nothing.
    ended_ = !nextFileFrame(previous_[0], previous_[1]) || !nextFileFrame(next_[0], next_[1]);
  }
  while (produced < frames && !ended_) {
    // For example, an output rate twice the file's gives a step of 0.5: a file frame, then the
    // midpoint to the next, then the next frame. A step above 1 skips file frames in the loop
    // below.
    const float weight = static_cast<float>(fraction_);
    out[2 * produced] = previous_[0] + (next_[0] - previous_[0]) * weight;
    out[2 * produced + 1] = previous_[1] + (next_[1] - previous_[1]) * weight;
    ++produced;
    fraction_ += step_;
    while (fraction_ >= 1.0 && !ended_) {
      fraction_ -= 1.0;
      previous_[0] = next_[0];
      previous_[1] = next_[1];
      ended_ = !nextFileFrame(next_[0], next_[1]);
    }
  }
  return produced;
}

void StreamDecoder::rewind() {
  blockFrames_ = 0;
  blockPosition_ = 0;
  fraction_ = 0;
  primed_ = false;
  // A file that cannot seek back plays nothing more rather than garbage.
  ended_ = sf_seek(file_, 0, SEEK_SET) < 0;
}

}  // namespace ember::audio
