/*
 * Feeds encoded packets and WebVTT cues to FFmpeg's HLS muxer through a time-ordered hold: write()
 * and addCue() put packets into held_ keyed by microseconds, and each video packet releases
 * everything older than itself minus holdMs. The muxer opens at the first release, so streams and
 * language must be set before then, and finish() flushes the rest and writes the trailer.
 * releasedUs_ and lastCueMs_ keep cues from landing behind what already went out. After releases
 * the playlist is read back for the program date of time 0.
 */
#include "record/hls_output.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <filesystem>
#include <stdexcept>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/mathematics.h>
}

namespace ember::record {
namespace {

constexpr AVRational microseconds{1, 1000000};
constexpr AVRational milliseconds{1, 1000};

// WebVTT cue text is markup: its own characters are escaped, and a line of
// "-->" would read as a new cue's timing.
std::string webVttText(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '&') escaped += "&amp;";
    else if (c == '<') escaped += "&lt;";
    else if (c == '>') escaped += "&gt;";
    else escaped += c;
  }
  return escaped;
}

// "2026-12-13T17:27:14.282+0000" (as the muxer writes it) in milliseconds
// since 1970; 0 when it is not that.
int64_t programDateMs(const std::string& text) {
  std::tm fields{};
  int milliseconds = 0;
  int zoneHours = 0;
  int zoneMinutes = 0;
  char sign = '+';
  // The two %2d read the zone "+0130" as 1 and 30, so zone is 5400 seconds, subtracted to reach
  // UTC.
  if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d.%d%c%2d%2d", &fields.tm_year, &fields.tm_mon,
                  &fields.tm_mday, &fields.tm_hour, &fields.tm_min, &fields.tm_sec, &milliseconds, &sign,
                  &zoneHours, &zoneMinutes) != 10)
    return 0;
  fields.tm_year -= 1900;
  fields.tm_mon -= 1;
  const int64_t zone = (zoneHours * 60 + zoneMinutes) * 60 * (sign == '-' ? -1 : 1);
  // timegm reads the fields as UTC, whatever the local time zone.
  return (static_cast<int64_t>(timegm(&fields)) - zone) * 1000 + milliseconds;
}

// The playlists and segments a channel writes; a new one starts without
// the old, which players would otherwise still find.
void removeEarlierChannel(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    const std::string extension = entry.path().extension().string();
    // Only names starting with "live" with these extensions, and the master playlist, go; the lock
    // file and anything else stay.
    const bool ours = name.rfind("live", 0) == 0 && (extension == ".ts" || extension == ".vtt" ||
                                                       extension == ".m3u8" || extension == ".tmp");
    std::error_code ignored;
    if (ours || name == HlsOutput::masterPlaylist) std::filesystem::remove(entry.path(), ignored);
  }
}

}  // namespace

HlsOutput::HlsOutput(std::string folder, HlsSettings settings)
    : folder_(std::move(folder)), settings_(std::move(settings)) {
  if (folder_.empty()) throw std::runtime_error("no folder for the channel");
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (!std::filesystem::is_directory(folder_))
    throw std::runtime_error("cannot make the folder " + folder_ + (error ? ": " + error.message() : ""));
  // The lock is taken before anything is removed, so a folder another channel is writing is left
  // untouched.
  lock_ = platform::FileLock((std::filesystem::path(folder_) / ".channel.lock").string());
  if (!lock_.held()) throw std::runtime_error("another channel is writing into " + folder_);
  removeEarlierChannel(folder_);
  const std::string playlist = (std::filesystem::path(folder_) / "live.m3u8").string();
  throwOnError(avformat_alloc_output_context2(&format_, nullptr, "hls", playlist.c_str()),
               "the HLS writer of FFmpeg is missing");
}

HlsOutput::~HlsOutput() {
  // A channel stopped by an error keeps what it had written; only the
  // muxer's state goes.
  if (started_ && !finished_) av_write_trailer(format_);
  avformat_free_context(format_);
}

int HlsOutput::addStream(const AVCodecContext* encoder) {
  AVStream* stream = avformat_new_stream(format_, nullptr);
  if (!stream) throw std::bad_alloc();
  throwOnError(avcodec_parameters_from_context(stream->codecpar, encoder), "cannot describe a stream");
  // Each stream's time base is recorded by index, because packets keep their encoder's units until
  // release() rescales them to what the muxer chose.
  stream->time_base = encoder->time_base;
  timeBases_.emplace_back(encoder->time_base.num, encoder->time_base.den);
  if (encoder->codec_type == AVMEDIA_TYPE_VIDEO) videoStream_ = stream->index;
  return stream->index;
}

void HlsOutput::addSubtitles() {
  AVStream* stream = avformat_new_stream(format_, nullptr);
  if (!stream) throw std::bad_alloc();
  stream->codecpar->codec_type = AVMEDIA_TYPE_SUBTITLE;
  stream->codecpar->codec_id = AV_CODEC_ID_WEBVTT;
  // Cues are timed in milliseconds, the unit addCue() works in.
  stream->time_base = milliseconds;
  timeBases_.emplace_back(milliseconds.num, milliseconds.den);
  subtitleStream_ = stream->index;
}

bool HlsOutput::setLanguage(const std::string& tag) {
  if (started_) return false;
  settings_.language = tag;
  return true;
}

void HlsOutput::start() {
  started_ = true;
  const std::filesystem::path folder(folder_);
  AVDictionary* options = nullptr;
  av_dict_set_int(&options, "hls_time", settings_.segmentSeconds, 0);
  // At least three segments: 60 s of 4 s segments keep 15, while 10 s of 4 s would give 2 and so
  // keep 3.
  av_dict_set_int(&options, "hls_list_size",
                  std::max(settings_.playlistSeconds / std::max(settings_.segmentSeconds, 1), 3), 0);
  av_dict_set(&options, "hls_flags", "delete_segments+independent_segments+program_date_time", 0);
  av_dict_set(&options, "hls_segment_filename", (folder / "live%05d.ts").c_str(), 0);
  av_dict_set(&options, "master_pl_name", masterPlaylist, 0);
  // One variant with the first video and audio; when subtitles exist, they join a group named
  // speech, tagged with the language if one is known.
  std::string streams = "v:0,a:0";
  if (subtitleStream_ >= 0) {
    streams += ",s:0,sgroup:speech";
    if (!settings_.language.empty()) {
      streams += ",language:" + settings_.language;
      av_dict_set(&format_->streams[subtitleStream_]->metadata, "language", settings_.language.c_str(), 0);
    }
  }
  av_dict_set(&options, "var_stream_map", streams.c_str(), 0);
  const int result = avformat_write_header(format_, &options);
  av_dict_free(&options);
  throwOnError(result, "cannot start the channel in " + folder_);
}

void HlsOutput::write(int stream, AVPacket* packet) {
  PacketPtr copy = allocatePacket();
  av_packet_move_ref(copy.get(), packet);
  // The decoding time orders packets; pts stands in when dts is unset.
  const int64_t time = copy->dts != AV_NOPTS_VALUE ? copy->dts : copy->pts;
  auto [num, den] = timeBases_.at(stream);
  const int64_t atUs = av_rescale_q(time, AVRational{num, den}, microseconds);
  hold(stream, std::move(copy));
  // Only video moves the clock: a video packet at 25 s with holdMs of 20000 releases everything
  // held up to 5 s.
  if (stream == videoStream_) release(atUs - int64_t{settings_.holdMs} * 1000);
}

void HlsOutput::addCue(int64_t startMs, int64_t endMs, const std::string& text) {
  if (subtitleStream_ < 0 || text.empty()) return;
  // The muxer takes each stream's packets in time order, and what has gone
  // out cannot be taken back.
  startMs = std::max({startMs, releasedUs_ / 1000, lastCueMs_});
  if (endMs <= startMs) return;
  lastCueMs_ = startMs;
  const std::string payload = webVttText(text);
  PacketPtr packet = allocatePacket();
  throwOnError(av_new_packet(packet.get(), static_cast<int>(payload.size())), "cannot write a subtitle");
  std::copy(payload.begin(), payload.end(), packet->data);
  // pts and dts are in the millisecond time base set in addSubtitles().
  packet->pts = packet->dts = startMs;
  packet->duration = endMs - startMs;
  packet->flags |= AV_PKT_FLAG_KEY;
  hold(subtitleStream_, std::move(packet));
}

void HlsOutput::hold(int stream, PacketPtr packet) {
  const int64_t time = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
  auto [num, den] = timeBases_.at(stream);
  // Equal keys go after existing ones, so packets of the same time leave in arrival order.
  held_.emplace(av_rescale_q(time, AVRational{num, den}, microseconds), Held{stream, std::move(packet)});
}

void HlsOutput::release(int64_t upToUs) {
  // The first release starts the muxer, which is why setLanguage() works until then.
  if (!held_.empty() && held_.begin()->first <= upToUs && !started_) start();
  while (!held_.empty() && held_.begin()->first <= upToUs) {
    auto node = held_.extract(held_.begin());
    Held& held = node.mapped();
    auto [num, den] = timeBases_.at(held.stream);
    held.packet->stream_index = held.stream;
    av_packet_rescale_ts(held.packet.get(), AVRational{num, den}, format_->streams[held.stream]->time_base);
    // addCue() compares against this so that no cue goes out behind released packets.
    releasedUs_ = std::max(releasedUs_, node.key());
    throwOnError(av_write_frame(format_, held.packet.get()), "cannot write the channel in " + folder_);
  }
  // Retried after every release while still 0, as the playlist may not yet hold a dated first
  // segment.
  if (programDateZeroMs_ == 0) readProgramDateZero();
}

void HlsOutput::readProgramDateZero() {
  // Until the playlist rolls, its first segment is the stream's first.
  std::ifstream playlist(std::filesystem::path(folder_) / "live.m3u8");
  std::string line;
  bool fromTheStart = false;
  while (std::getline(playlist, line)) {
    // Once the playlist has rolled, sequence 0 is gone and the date stays 0.
    if (line == "#EXT-X-MEDIA-SEQUENCE:0") fromTheStart = true;
    const std::string dated = "#EXT-X-PROGRAM-DATE-TIME:";
    if (fromTheStart && line.compare(0, dated.size(), dated) == 0) {
      programDateZeroMs_ = programDateMs(line.substr(dated.size()));
      return;
    }
  }
}

void HlsOutput::finish() {
  if (finished_) return;
  // Set first, so when a later step throws, the destructor does not try the trailer again.
  finished_ = true;
  // A channel that never released anything still gets its header before the trailer.
  if (!started_) start();
  release(INT64_MAX);
  throwOnError(av_write_trailer(format_), "cannot end the channel in " + folder_);
}

}  // namespace ember::record
