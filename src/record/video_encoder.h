// Turns RGBA frames into H.264 (libx264, yuv420p, BT.709 limited range),
// frame n timed at n in the frame-rate time base.
#pragma once

#include <cstdint>
#include <string>

#include "record/encoded_stream.h"

namespace ember::record {

class VideoEncoder {
 public:
  // `width` and `height` must be even. `inBand`: the parameter sets go with
  // every key frame, for a stream joined anywhere, not once in the file's
  // index. Throws std::runtime_error when libx264 is missing or refuses the
  // preset or quality.
  VideoEncoder(int width, int height, int fps, const std::string& preset, int crf, bool inBand);

  void addTo(MediaOutput& output) { stream_.addTo(output); }
  // Encodes width x height RGBA pixels, top row first.
  void encode(const uint8_t* rgba);
  // Drains the frames the encoder still holds.
  void finish() { stream_.send(nullptr); }
  int64_t frames() const { return frames_; }

 private:
  EncodedStream stream_;
  ScalerPtr scaler_;
  FramePtr picture_ = allocateFrame();
  int64_t frames_ = 0;
};

}  // namespace ember::record
