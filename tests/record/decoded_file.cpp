/*
 * Reads a recording back for the tests with libavformat and libavcodec. decodeFile opens the
 * container and notes each stream's codec name and language tag. It takes size, colour tags and
 * duration from video streams, and rate and duration from audio streams, opening a decoder for
 * each of these. It then reads every packet: timed-text samples are kept as they are, pictures are
 * decoded to RGBA and audio plane 0 is appended, and the decoders are flushed at the end.
 * probeSegment only reads packets. Every FFmpeg object is held in Owned, so each early return
 * frees it.
 */
#include "decoded_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace testrecord {
namespace {

// Frees each FFmpeg type with its own release function, picked by overload; the functions that
// take a pointer to the pointer get the address of the parameter copy, so only that copy is
// nulled.
struct Closer {
  void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
  void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
  void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};
template <typename T>
using Owned = std::unique_ptr<T, Closer>;

// Converts one decoded picture of any pixel format to packed RGBA at the same size, with a scaler
// made for this frame alone. The source matrix comes from the frame's colour-space tag, and the
// source range is full only when tagged JPEG. The output uses the default matrix at full range,
// with brightness 0 and contrast and saturation of 1 << 16, which is 1.0 in 16.16 fixed point.
std::vector<uint8_t> toRgba(const AVFrame* frame) {
  Owned<SwsContext> scaler(sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                          frame->width, frame->height, AV_PIX_FMT_RGBA,
                                          SWS_BILINEAR | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr,
                                          nullptr));
  // Convert as the stream is tagged, like a player.
  sws_setColorspaceDetails(scaler.get(), sws_getCoefficients(frame->colorspace),
                           frame->color_range == AVCOL_RANGE_JPEG, sws_getCoefficients(SWS_CS_DEFAULT), 1, 0,
                           1 << 16, 1 << 16);
  std::vector<uint8_t> rgba(static_cast<size_t>(frame->width) * frame->height * 4);
  uint8_t* planes[1] = {rgba.data()};
  // One packed plane with no row padding, so pixel (x, y) starts at byte (y × width + x) × 4, the
  // indexing the tests use.
  int strides[1] = {frame->width * 4};
  sws_scale(scaler.get(), frame->data, frame->linesize, 0, frame->height, planes, strides);
  return rgba;
}

// Returns null when no decoder exists for the stream's codec or it will not open; decodeFile then
// reads that stream's packets without decoding them. pkt_timebase tells the decoder which time
// base the packet timestamps use.
Owned<AVCodecContext> openDecoder(const AVStream* stream) {
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!codec) return nullptr;
  Owned<AVCodecContext> decoder(avcodec_alloc_context3(codec));
  avcodec_parameters_to_context(decoder.get(), stream->codecpar);
  decoder->pkt_timebase = stream->time_base;
  if (avcodec_open2(decoder.get(), codec, nullptr) < 0) return nullptr;
  return decoder;
}

// A stream with no duration (AV_NOPTS_VALUE) gives 0; 45 ticks at a time base of 1/30 give 1.5 s.
double seconds(int64_t duration, AVRational timeBase) {
  return duration == AV_NOPTS_VALUE ? 0 : duration * av_q2d(timeBase);
}

// The file opened as a player opens it; null (and a failed test) when it
// cannot be.
Owned<AVFormatContext> openFile(const std::string& path) {
  AVFormatContext* opened = nullptr;
  if (avformat_open_input(&opened, path.c_str(), nullptr, nullptr) < 0) {
    ADD_FAILURE() << "cannot open " << path;
    return nullptr;
  }
  return Owned<AVFormatContext>(opened);
}

}  // namespace

// Returns whatever was read so far when the file will not open; missing stream info only fails the
// test, and reading goes on.
DecodedFile decodeFile(const std::string& path) {
  DecodedFile file;
  Owned<AVFormatContext> format = openFile(path);
  if (!format) return file;
  if (avformat_find_stream_info(format.get(), nullptr) < 0) ADD_FAILURE() << "no stream info in " << path;

  // One slot per stream, so packet->stream_index indexes it directly; subtitle and other streams
  // keep a null slot and are never decoded.
  std::vector<Owned<AVCodecContext>> decoders;
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    const AVStream* stream = format->streams[i];
    const AVCodecParameters* parameters = stream->codecpar;
    file.codecs.push_back(avcodec_get_name(parameters->codec_id));
    const AVDictionaryEntry* language = av_dict_get(format->streams[i]->metadata, "language", nullptr, 0);
    file.languages.push_back(language ? language->value : "");
    decoders.push_back(nullptr);
    if (parameters->codec_type == AVMEDIA_TYPE_VIDEO) {
      file.width = parameters->width;
      file.height = parameters->height;
      file.bt709LimitedRange =
          parameters->color_space == AVCOL_SPC_BT709 && parameters->color_range == AVCOL_RANGE_MPEG;
      file.videoSeconds = seconds(stream->duration, stream->time_base);
      decoders.back() = openDecoder(stream);
    } else if (parameters->codec_type == AVMEDIA_TYPE_AUDIO) {
      file.sampleRate = parameters->sample_rate;
      file.audioSeconds = seconds(stream->duration, stream->time_base);
      decoders.back() = openDecoder(stream);
    }
  }

  Owned<AVPacket> packet(av_packet_alloc());
  Owned<AVFrame> frame(av_frame_alloc());
  // Takes every frame the decoder has ready, stopping at the first negative answer (more input
  // needed, or the end), and reuses the one frame object. Audio plane 0 is read as floats, which
  // is the first channel alone when the decoder gives planar float.
  auto drain = [&](AVCodecContext* decoder) {
    while (avcodec_receive_frame(decoder, frame.get()) >= 0) {
      if (decoder->codec_type == AVMEDIA_TYPE_VIDEO) {
        file.frames.push_back(toRgba(frame.get()));
      } else {
        const float* samples = reinterpret_cast<const float*>(frame->extended_data[0]);
        file.firstChannel.insert(file.firstChannel.end(), samples, samples + frame->nb_samples);
      }
    }
  };
  while (av_read_frame(format.get(), packet.get()) >= 0) {
    const AVStream* stream = format->streams[packet->stream_index];
    // The muxer may add samples of no length, which nothing ever shows.
    if (stream->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE && packet->size >= 2 && packet->duration > 0) {
      // A timed-text sample is a two-byte big-endian length followed by the text, and the length
      // is clamped to the bytes present: for 00 05 "First" (7 bytes) it is min(5, 5) = 5. Times
      // are rescaled to milliseconds, so a pts of 18000 at 1/90000 gives 200 ms.
      size_t length = std::min<size_t>((packet->data[0] << 8) | packet->data[1], packet->size - 2);
      int64_t start = av_rescale_q(packet->pts, stream->time_base, AVRational{1, 1000});
      int64_t end = av_rescale_q(packet->pts + packet->duration, stream->time_base, AVRational{1, 1000});
      file.subtitles.push_back({start, end, std::string(reinterpret_cast<const char*>(packet->data + 2), length)});
    }
    if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) ++file.videoPackets;
    if (AVCodecContext* decoder = decoders[packet->stream_index].get()) {
      if (avcodec_send_packet(decoder, packet.get()) < 0) ADD_FAILURE() << "cannot decode a packet of " << path;
      drain(decoder);
    }
    av_packet_unref(packet.get());
  }
  // Sending null puts each decoder into draining, so frames held back for reordering or codec
  // delay come out; without it the last pictures and samples would be lost.
  for (auto& decoder : decoders) {
    if (!decoder) continue;
    avcodec_send_packet(decoder.get(), nullptr);
    drain(decoder.get());
  }
  return file;
}

// Returns 0 for pictures of different size or for empty ones, which fails any threshold. Each
// pixel's luma is weighed from R, G and B with alpha ignored, and the squared differences are
// averaged over pixels. Identical pictures give 99 rather than dividing by zero. A mean square of
// 20.6 gives 10 × log10(65025 / 20.6) ≈ 35 dB.
double lumaPsnr(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size() || a.empty()) return 0;
  auto luma = [](const uint8_t* pixel) { return 0.2126 * pixel[0] + 0.7152 * pixel[1] + 0.0722 * pixel[2]; };
  double squares = 0;
  for (size_t i = 0; i < a.size(); i += 4) {
    double difference = luma(&a[i]) - luma(&b[i]);
    squares += difference * difference;
  }
  double meanSquare = squares / double(a.size() / 4);
  return meanSquare == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / meanSquare);
}

// Reads packets without decoding them. firstVideoSeconds is the smallest video pts rather than the
// first one read, since packets can come in decode order; a pts of 360000 at 1/90000 gives 4.0 s.
SegmentProbe probeSegment(const std::string& path) {
  SegmentProbe probe;
  Owned<AVFormatContext> format = openFile(path);
  if (!format) return probe;
  Owned<AVPacket> packet(av_packet_alloc());
  while (av_read_frame(format.get(), packet.get()) >= 0) {
    const AVStream* stream = format->streams[packet->stream_index];
    if (stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) probe.audio = true;
    if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
      const double seconds = packet->pts * av_q2d(stream->time_base);
      if (!probe.video || seconds < probe.firstVideoSeconds) probe.firstVideoSeconds = seconds;
      probe.video = true;
    }
    av_packet_unref(packet.get());
  }
  return probe;
}

}  // namespace testrecord
