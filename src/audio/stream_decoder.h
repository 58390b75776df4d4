// Reads a sound file piece by piece with libsndfile (WAV, FLAC, Ogg Vorbis,
// Opus, MP3 and the rest libsndfile knows) and hands it out as stereo frames
// at the mixer's rate: mono is doubled, channels beyond two are dropped, and
// another sample rate is converted by linear interpolation.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct sf_private_tag;

namespace ember::audio {

class StreamDecoder {
 public:
  // Null when the file is missing or not a sound libsndfile can read.
  static std::unique_ptr<StreamDecoder> open(const std::string& path);
  ~StreamDecoder();
  StreamDecoder(const StreamDecoder&) = delete;
  StreamDecoder& operator=(const StreamDecoder&) = delete;

  // Decodes up to `frames` interleaved stereo frames into `out`. Fewer only
  // at the end of the file; 0 once it has ended.
  size_t read(float* out, size_t frames);
  // Back to the first frame.
  void rewind();

 private:
  StreamDecoder(sf_private_tag* file, int channels, int sampleRate);
  // The next frame of the file as stereo; false at its end.
  bool nextFileFrame(float& left, float& right);

  sf_private_tag* file_;
  int channels_;
  double step_;  // file frames per output frame
  // Frames decoded from the file and not yet handed out.
  std::vector<float> block_;
  size_t blockFrames_ = 0;
  size_t blockPosition_ = 0;
  // The two file frames the output position lies between, for rate
  // conversion, and the position's fraction between them.
  float previous_[2] = {0, 0};
  float next_[2] = {0, 0};
  double fraction_ = 0;
  bool primed_ = false;
  bool ended_ = false;
};

}  // namespace ember::audio
