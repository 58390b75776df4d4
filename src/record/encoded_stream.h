// An opened encoder whose packets go to one stream of the output file.
#pragma once

#include "record/ffmpeg_support.h"

namespace ember::record {

class MediaOutput;

class EncodedStream {
 public:
  explicit EncodedStream(CodecContextPtr encoder);

  AVCodecContext* encoder() const { return encoder_.get(); }
  // Makes the stream in `output`, which must outlive this.
  void addTo(MediaOutput& output);
  // Sends a frame (null: the end, which drains the encoder) and writes every
  // packet that comes out. Throws std::runtime_error.
  void send(const AVFrame* frame);

 private:
  CodecContextPtr encoder_;
  PacketPtr packet_ = allocatePacket();
  MediaOutput* output_ = nullptr;
  int stream_ = -1;
};

}  // namespace ember::record
