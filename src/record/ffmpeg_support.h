// Ownership and error reporting for the FFmpeg objects of the recorder.
// Only forward declarations here, so that no header of this folder carries
// FFmpeg's.
#pragma once

#include <memory>
#include <string>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct AVAudioFifo;
struct SwrContext;
struct SwsContext;

namespace ember::record {

struct CodecContextRelease {
  void operator()(AVCodecContext* context) const;
};
struct FrameRelease {
  void operator()(AVFrame* frame) const;
};
struct PacketRelease {
  void operator()(AVPacket* packet) const;
};
struct AudioFifoRelease {
  void operator()(AVAudioFifo* fifo) const;
};
struct ResamplerRelease {
  void operator()(SwrContext* resampler) const;
};
struct ScalerRelease {
  void operator()(SwsContext* scaler) const;
};
using CodecContextPtr = std::unique_ptr<AVCodecContext, CodecContextRelease>;
using FramePtr = std::unique_ptr<AVFrame, FrameRelease>;
using PacketPtr = std::unique_ptr<AVPacket, PacketRelease>;
using AudioFifoPtr = std::unique_ptr<AVAudioFifo, AudioFifoRelease>;
using ResamplerPtr = std::unique_ptr<SwrContext, ResamplerRelease>;
using ScalerPtr = std::unique_ptr<SwsContext, ScalerRelease>;

FramePtr allocateFrame();
PacketPtr allocatePacket();

// Throws std::runtime_error("<what>: <FFmpeg's text>") when `code` is an error.
void throwOnError(int code, const std::string& what);

// Keeps FFmpeg's own log to warnings and errors; its per-encode statistics
// would otherwise fill standard error.
void quietenFfmpegLog();

}  // namespace ember::record
