#include "record/encoded_stream.h"

#include "record/media_output.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace ember::record {

EncodedStream::EncodedStream(CodecContextPtr encoder) : encoder_(std::move(encoder)) {}

void EncodedStream::addTo(MediaOutput& output) {
  output_ = &output;
  stream_ = output.addStream(encoder_.get());
}

void EncodedStream::send(const AVFrame* frame) {
  const char* kind = encoder_->codec_type == AVMEDIA_TYPE_VIDEO ? "video" : "audio";
  throwOnError(avcodec_send_frame(encoder_.get(), frame), std::string("cannot encode ") + kind);
  for (;;) {
    int result = avcodec_receive_packet(encoder_.get(), packet_.get());
    if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return;
    throwOnError(result, std::string("cannot encode ") + kind);
    // Video frames last one tick of the frame-rate time base; without it the
    // last frame of the file would have no length.
    if (packet_->duration == 0 && encoder_->codec_type == AVMEDIA_TYPE_VIDEO) packet_->duration = 1;
    output_->write(stream_, packet_.get());
  }
}

}  // namespace ember::record
