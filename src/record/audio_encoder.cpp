/*
 * Encodes interleaved float audio to AAC along one path: add() sanitises the samples, turns them
 * into one plane per channel with a resampler that changes only the layout, and queues them in a
 * planar FIFO. encodeUpTo() and finish() then take frames from that FIFO into one reused frame and
 * hand it to the EncodedStream. samplesSent_ counts every sample handed over and is each frame's
 * timestamp, so timestamps run without gaps. finish() comes last: it pads or leaves surplus
 * unread, then sends the end marker that drains the encoder.
 */
#include "record/audio_encoder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace ember::record {
namespace {

// Scales with channels: stereo gets 192000 bit/s.
constexpr int64_t bitRatePerChannel = 96000;

// A codec with no rate list accepts any rate; otherwise the list ends at a zero entry.
bool supportsRate(const AVCodec* codec, int sampleRate) {
  if (!codec->supported_samplerates) return true;
  for (const int* rate = codec->supported_samplerates; *rate; ++rate)
    if (*rate == sampleRate) return true;
  return false;
}

CodecContextPtr openEncoder(int sampleRate, int channels) {
  const AVCodec* codec = avcodec_find_encoder_by_name("aac");
  if (!codec) throw std::runtime_error("this FFmpeg has no AAC encoder");
  if (!supportsRate(codec, sampleRate))
    throw std::runtime_error("AAC cannot take a sample rate of " + std::to_string(sampleRate) + " Hz");
  CodecContextPtr context(avcodec_alloc_context3(codec));
  if (!context) throw std::bad_alloc();
  context->sample_fmt = AV_SAMPLE_FMT_FLTP;
  context->sample_rate = sampleRate;
  av_channel_layout_default(&context->ch_layout, channels);
  context->bit_rate = bitRatePerChannel * channels;
  context->time_base = AVRational{1, sampleRate};
  context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  throwOnError(avcodec_open2(context.get(), codec, nullptr), "cannot open the AAC encoder");
  return context;
}

}  // namespace

// frameSize_ reads the encoder's frame size, known only after avcodec_open2; this works because
// stream_ is declared, and so built, before it.
AudioEncoder::AudioEncoder(int sampleRate, int channels)
    : stream_(openEncoder(sampleRate, channels)),
      channels_(channels),
      frameSize_(stream_.encoder()->frame_size),
      planes_(channels) {
  const AVCodecContext* encoder = stream_.encoder();
  AVChannelLayout layout;  // a native layout: nothing to free
  av_channel_layout_default(&layout, channels);
  SwrContext* resampler = nullptr;
  // Input and output share rate and layout, so the resampler only turns interleaved floats into
  // one plane per channel.
  throwOnError(swr_alloc_set_opts2(&resampler, &layout, AV_SAMPLE_FMT_FLTP, sampleRate, &layout, AV_SAMPLE_FMT_FLT,
                                   sampleRate, 0, nullptr),
               "cannot convert the audio");
  resampler_.reset(resampler);
  throwOnError(swr_init(resampler_.get()), "cannot convert the audio");

  fifo_.reset(av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, channels, frameSize_));
  if (!fifo_) throw std::bad_alloc();

  frame_->format = AV_SAMPLE_FMT_FLTP;
  frame_->sample_rate = sampleRate;
  throwOnError(av_channel_layout_copy(&frame_->ch_layout, &encoder->ch_layout), "cannot convert the audio");
  frame_->nb_samples = frameSize_;
  throwOnError(av_frame_get_buffer(frame_.get(), 0), "cannot allocate an audio frame");
}

void AudioEncoder::add(const float* interleaved, int frames) {
  interleaved_.assign(interleaved, interleaved + static_cast<size_t>(frames) * channels_);
  // The AAC encoder refuses NaN and infinity outright.
  for (float& sample : interleaved_) sample = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;

  std::vector<uint8_t*> out(channels_);
  for (int c = 0; c < channels_; ++c) {
    planes_[c].resize(frames);
    out[c] = reinterpret_cast<uint8_t*>(planes_[c].data());
  }
  const uint8_t* in = reinterpret_cast<const uint8_t*>(interleaved_.data());
  int converted = swr_convert(resampler_.get(), out.data(), frames, &in, frames);
  throwOnError(converted, "cannot convert the audio");
  throwOnError(av_audio_fifo_write(fifo_.get(), reinterpret_cast<void**>(out.data()), converted),
               "cannot buffer the audio");
}

// Example with a frame size of 1024: 2048 samples sent and a limit of 4000 encode one frame (2048
// to 3072); the next would end at 4096, past the limit, so it waits.
void AudioEncoder::encodeUpTo(int64_t sampleLimit) {
  while (av_audio_fifo_size(fifo_.get()) >= frameSize_ && samplesSent_ + frameSize_ <= sampleLimit)
    encodeFromFifo(frameSize_);
}

// Example with frames of 1024: 2048 sent, 500 buffered and a count of 3000 add 452 samples of
// silence, encode one short frame of 952 and return 452; with 1452 buffered instead, nothing is
// added, 952 are encoded, 500 stay unread and it returns -500.
int64_t AudioEncoder::finish(int64_t sampleCount) {
  int64_t available = samplesSent_ + av_audio_fifo_size(fifo_.get());
  if (available < sampleCount) addSilence(sampleCount - available);
  // Only the last frame may be short.
  while (samplesSent_ < sampleCount)
    encodeFromFifo(static_cast<int>(std::min<int64_t>(frameSize_, sampleCount - samplesSent_)));
  stream_.send(nullptr);
  return sampleCount - available;
}

void AudioEncoder::encodeFromFifo(int samples) {
  frame_->nb_samples = frameSize_;  // so that a fresh buffer is a whole frame
  // When the frame's buffer is still referenced elsewhere, this gives it a new one, so data
  // already handed to the encoder is not overwritten.
  throwOnError(av_frame_make_writable(frame_.get()), "cannot allocate an audio frame");
  frame_->nb_samples = samples;
  if (av_audio_fifo_read(fifo_.get(), reinterpret_cast<void**>(frame_->data), samples) != samples)
    throw std::runtime_error("the audio buffer ran dry");
  // Timestamps count samples, matching the encoder's time base of 1/sampleRate.
  frame_->pts = samplesSent_;
  samplesSent_ += samples;
  stream_.send(frame_.get());
}

void AudioEncoder::addSilence(int64_t samples) {
  // One zeroed buffer of at most a frame, shared by every plane and written repeatedly: 2500
  // samples with frames of 1024 go in as 1024, 1024 and 452.
  std::vector<float> silence(static_cast<size_t>(std::min<int64_t>(samples, frameSize_)), 0.0f);
  std::vector<void*> planes(channels_, silence.data());
  while (samples > 0) {
    int chunk = static_cast<int>(std::min<int64_t>(samples, frameSize_));
    throwOnError(av_audio_fifo_write(fifo_.get(), planes.data(), chunk), "cannot buffer the audio");
    samples -= chunk;
  }
}

}  // namespace ember::record
