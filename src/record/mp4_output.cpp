/*
 * Writes an MP4 through an FFmpeg muxer context to a path that may carry any extension. The order
 * is: the constructor, then addStream for each opened encoder, then open, which creates the file.
 * Languages can be set until the first write, which writes the header lazily and rescales each
 * packet from its encoder's time base to the stream's. finish writes the trailer and closes the
 * file. If finish never succeeds, the destructor closes the file and removes it, using opened_,
 * headerWritten_ and finished_ to know what is left to undo.
 */
#include "record/mp4_output.h"

#include <filesystem>
#include <stdexcept>

#include "record/ffmpeg_support.h"
#include "record/language_code.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

namespace ember::record {

Mp4Output::Mp4Output(std::string path) : path_(std::move(path)) {
  // The name may end in anything (it is a temporary one), so the format is
  // named rather than guessed.
  throwOnError(avformat_alloc_output_context2(&format_, nullptr, "mp4", path_.c_str()),
               "the MP4 writer of FFmpeg is missing");
}

Mp4Output::~Mp4Output() {
  // Unless finish succeeded, the partial file is closed and removed.
  if (!finished_) discard();
  avformat_free_context(format_);
}

void Mp4Output::discard() {
  // avio_closep also nulls pb, so a second discard (after finish's catch, then again from the
  // destructor) closes nothing twice.
  if (format_->pb) avio_closep(&format_->pb);
  if (opened_) {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing inside the destructor.
    std::filesystem::remove(path_, ignored);
    opened_ = false;
  }
}

int Mp4Output::addStream(const AVCodecContext* encoder) {
  AVStream* stream = avformat_new_stream(format_, nullptr);
  if (!stream) throw std::bad_alloc();
  throwOnError(avcodec_parameters_from_context(stream->codecpar, encoder), "cannot describe a stream");
  // The muxer may replace this time base when the header is written, so the encoder's own time
  // base is kept next to it.
  stream->time_base = encoder->time_base;  // a hint; the muxer picks its own
  // The vector is indexed by stream index, because each call appends one stream.
  encoderTimeBases_.emplace_back(encoder->time_base.num, encoder->time_base.den);
  return stream->index;
}

void Mp4Output::open() {
  throwOnError(avio_open(&format_->pb, path_.c_str(), AVIO_FLAG_WRITE), "cannot create " + path_);
  opened_ = true;
}

void Mp4Output::writeHeader() {
  // The flag is set before the call, so the header is attempted only once.
  if (headerWritten_) return;
  headerWritten_ = true;
  AVDictionary* options = nullptr;
  av_dict_set(&options, "movflags", "+faststart", 0);
  int result = avformat_write_header(format_, &options);
  av_dict_free(&options);
  throwOnError(result, "cannot start " + path_);
}

bool Mp4Output::setLanguage(const std::string& tag) {
  // After the header, new metadata would not reach the file.
  if (headerWritten_) return false;
  for (unsigned i = 0; i < format_->nb_streams; ++i) {
    AVStream* stream = format_->streams[i];
    // Video streams get no language; the audio and subtitle streams get the three-letter code.
    if (stream->codecpar->codec_type != AVMEDIA_TYPE_VIDEO)
      av_dict_set(&stream->metadata, "language", threeLetterLanguage(tag).c_str(), 0);
  }
  return true;
}

void Mp4Output::write(int stream, AVPacket* packet) {
  writeHeader();
  // at() throws std::out_of_range for an index that addStream never returned.
  auto [num, den] = encoderTimeBases_.at(stream);
  packet->stream_index = stream;
  // For example, pts 3 in 1/30 becomes 1536 if the muxer chose 1/15360.
  av_packet_rescale_ts(packet, AVRational{num, den}, format_->streams[stream]->time_base);
  throwOnError(av_interleaved_write_frame(format_, packet), "cannot write " + path_);
}

void Mp4Output::flushInterleaving() {
  writeHeader();
  throwOnError(av_interleaved_write_frame(format_, nullptr), "cannot write " + path_);
}

void Mp4Output::finish() {
  try {
    // A recording with no packets still needs a header before the trailer.
    writeHeader();
    throwOnError(av_write_trailer(format_), "cannot complete " + path_);
    throwOnError(avio_closep(&format_->pb), "cannot close " + path_);
  } catch (...) {
    discard();
    throw;
  }
  // Only once this is set does the destructor keep the file.
  finished_ = true;
}

}  // namespace ember::record
