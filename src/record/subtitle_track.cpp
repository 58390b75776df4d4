#include "record/subtitle_track.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "record/cue_text.h"
#include "record/mp4_output.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/mem.h>
}

namespace ember::record {
namespace {

// The encoder reads its default style from an ASS header.
constexpr char assHeader[] =
    "[Script Info]\n"
    "ScriptType: v4.00+\n"
    "PlayResX: 384\n"
    "PlayResY: 288\n"
    "\n"
    "[V4+ Styles]\n"
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, "
    "Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, "
    "MarginR, MarginV, Encoding\n"
    "Style: Default,Sans,16,&Hffffff,&Hffffff,&H0,&H0,0,0,0,0,100,100,0,0,1,1,0,2,10,10,10,0\n"
    "\n"
    "[Events]\n"
    "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n";

// A timed-text sample is a 16-bit length and that many bytes of UTF-8.
constexpr size_t maxSampleText = 0xFFFF;

}  // namespace

SubtitleTrack::SubtitleTrack() {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MOV_TEXT);
  if (!codec) throw std::runtime_error("this FFmpeg has no timed-text (mov_text) encoder");
  description_.reset(avcodec_alloc_context3(codec));
  if (!description_) throw std::bad_alloc();
  description_->time_base = AVRational{1, 1000};
  description_->subtitle_header = reinterpret_cast<uint8_t*>(av_strdup(assHeader));
  if (!description_->subtitle_header) throw std::bad_alloc();
  description_->subtitle_header_size = static_cast<int>(std::strlen(assHeader));
  throwOnError(avcodec_open2(description_.get(), codec, nullptr), "cannot open the subtitle encoder");
}

void SubtitleTrack::addTo(Mp4Output& output) {
  output_ = &output;
  stream_ = output.addStream(description_.get());
}

void SubtitleTrack::write(const std::vector<SubtitleCue>& pieces) {
  // The samples are made here rather than by the encoder: it reads ASS,
  // where braces and backslashes are markup, and news text is not.
  // The muxer itself puts empty samples into the gaps; it needs the other
  // streams' packets out of its way first, or it would end each sample at
  // the next packet of any stream.
  output_->flushInterleaving();
  for (const SubtitleCue& piece : pieces) {
    std::string text = truncateUtf8(piece.text, maxSampleText);
    throwOnError(av_new_packet(packet_.get(), static_cast<int>(2 + text.size())), "cannot write a subtitle");
    packet_->data[0] = static_cast<uint8_t>(text.size() >> 8);
    packet_->data[1] = static_cast<uint8_t>(text.size() & 0xFF);
    std::memcpy(packet_->data + 2, text.data(), text.size());
    packet_->pts = packet_->dts = piece.startMs;
    packet_->duration = piece.endMs - piece.startMs;
    packet_->flags |= AV_PKT_FLAG_KEY;
    output_->write(stream_, packet_.get());
  }
}

}  // namespace ember::record
