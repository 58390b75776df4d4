// Where the encoders' packets go: an MP4 file, or a live stream.
#pragma once

#include <string>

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
  // The language of the speech (a tag such as "ru" or "pt-br") for the
  // audio and subtitle streams; too late once the first packet is written.
  // False then.
  virtual bool setLanguage(const std::string& tag) = 0;
};

}  // namespace ember::record
