#include "record/video_encoder.h"

#include <stdexcept>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/dict.h>
#include <libswscale/swscale.h>
}

namespace ember::record {
namespace {

CodecContextPtr openEncoder(int width, int height, int fps, const std::string& preset, int crf,
                            bool inBand) {
  const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
  if (!codec) throw std::runtime_error("this FFmpeg has no H.264 encoder (libx264)");
  CodecContextPtr context(avcodec_alloc_context3(codec));
  if (!context) throw std::bad_alloc();
  context->width = width;
  context->height = height;
  context->time_base = AVRational{1, fps};
  context->framerate = AVRational{fps, 1};
  context->pix_fmt = AV_PIX_FMT_YUV420P;
  context->gop_size = 2 * fps;  // a key frame at least every two seconds, for seeking
  context->color_range = AVCOL_RANGE_MPEG;
  context->colorspace = AVCOL_SPC_BT709;
  context->color_primaries = AVCOL_PRI_BT709;
  context->color_trc = AVCOL_TRC_BT709;
  if (!inBand) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;  // MP4 keeps them in its index

  AVDictionary* options = nullptr;
  av_dict_set(&options, "preset", preset.c_str(), 0);
  av_dict_set_int(&options, "crf", crf, 0);
  // A stream is cut into segments at key frames: only the regular ones, so
  // that every segment is as long as the next.
  if (inBand) av_dict_set(&options, "x264-params", "scenecut=0", 0);
  int result = avcodec_open2(context.get(), codec, &options);
  av_dict_free(&options);
  throwOnError(result, "cannot open the H.264 encoder with preset '" + preset + "' and crf " + std::to_string(crf));
  return context;
}

}  // namespace

VideoEncoder::VideoEncoder(int width, int height, int fps, const std::string& preset, int crf,
                           bool inBand)
    : stream_(openEncoder(width, height, fps, preset, crf, inBand)) {
  picture_->format = AV_PIX_FMT_YUV420P;
  picture_->width = width;
  picture_->height = height;
  throwOnError(av_frame_get_buffer(picture_.get(), 0), "cannot allocate a video frame");

  scaler_.reset(sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_YUV420P,
                               SWS_AREA | SWS_ACCURATE_RND, nullptr, nullptr, nullptr));
  if (!scaler_) throw std::runtime_error("cannot convert RGBA to yuv420p");
  // Full-range RGB in, BT.709 limited-range YUV out, as the stream says.
  const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
  sws_setColorspaceDetails(scaler_.get(), bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
}

void VideoEncoder::encode(const uint8_t* rgba) {
  // The encoder may still hold the previous picture.
  throwOnError(av_frame_make_writable(picture_.get()), "cannot allocate a video frame");
  const uint8_t* const planes[1] = {rgba};
  const int strides[1] = {picture_->width * 4};
  sws_scale(scaler_.get(), planes, strides, 0, picture_->height, picture_->data, picture_->linesize);
  picture_->pts = frames_++;
  stream_.send(picture_.get());
}

}  // namespace ember::record
