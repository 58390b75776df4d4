/*
 * Owns FFmpeg objects through unique_ptr deleters and turns FFmpeg's negative error codes into
 * exceptions.
 */
#include "record/ffmpeg_support.h"

#include <stdexcept>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace ember::record {

// The free functions that take a pointer's address null only this local copy; the unique_ptr drops
// its own pointer itself.
void CodecContextRelease::operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
void FrameRelease::operator()(AVFrame* frame) const { av_frame_free(&frame); }
void PacketRelease::operator()(AVPacket* packet) const { av_packet_free(&packet); }
void AudioFifoRelease::operator()(AVAudioFifo* fifo) const { av_audio_fifo_free(fifo); }
void ResamplerRelease::operator()(SwrContext* resampler) const { swr_free(&resampler); }
void ScalerRelease::operator()(SwsContext* scaler) const { sws_freeContext(scaler); }

FramePtr allocateFrame() {
  FramePtr frame(av_frame_alloc());
  if (!frame) throw std::bad_alloc();
  return frame;
}

PacketPtr allocatePacket() {
  PacketPtr packet(av_packet_alloc());
  if (!packet) throw std::bad_alloc();
  return packet;
}

// Non-negative codes, such as a count of samples, pass through untouched.
void throwOnError(int code, const std::string& what) {
  if (code >= 0) return;
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  throw std::runtime_error(what + ": " + text);
}

void quietenFfmpegLog() {
  // Only lowers a more talkative level; a stricter one set elsewhere stays.
  if (av_log_get_level() > AV_LOG_WARNING) av_log_set_level(AV_LOG_WARNING);
}

}  // namespace ember::record
