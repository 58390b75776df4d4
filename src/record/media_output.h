// Where the encoders' packets go: an MP4 file, or a live stream.
#pragma once

struct AVCodecContext;
struct AVPacket;

namespace ember::record {

class MediaOutput {
 public:
  virtual ~MediaOutput() = default;
  // A stream for the packets of an opened encoder; returns its index.
  virtual int addStream(const AVCodecContext* encoder) = 0;
  // Writes a packet timed in its encoder's time base and takes its data.
  // Each stream's packets must come in decoding order. Throws.
  virtual void write(int stream, AVPacket* packet) = 0;
};

}  // namespace ember::record
