// A live channel in a folder: HTTP Live Streaming written by FFmpeg's own
// HLS muxer. H.264 and AAC go into MPEG-TS segments of a few seconds, the
// speech as WebVTT into segments of their own; a rolling media playlist
// keeps the last minute or so, a master playlist names both, and segments
// that leave the playlist are deleted.
//
// A subtitle is only known once its utterance has been heard to the end,
// long after its first word was encoded. So every packet is held back for
// a while, in time order, and a late cue slips in among them where it
// belongs; the channel runs that much behind the show.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/file_lock.h"
#include "record/ffmpeg_support.h"
#include "record/media_output.h"

struct AVFormatContext;

namespace ember::record {

struct HlsSettings {
  int segmentSeconds = 4;
  int playlistSeconds = 60;  // how much the media playlist holds
  int holdMs = 20000;        // how long packets wait for late subtitles
  std::string language;      // of the speech (ISO 639 code); empty: none said
};

class HlsOutput : public MediaOutput {
 public:
  // The master playlist: "index.m3u8" in `folder`.
  static constexpr const char* masterPlaylist = "index.m3u8";

  // Creates `folder` when missing, and takes it for this channel alone:
  // one that another channel is writing is refused, and what an earlier
  // channel left there (playlists and segments) is removed. Throws
  // std::runtime_error.
  HlsOutput(std::string folder, HlsSettings settings);
  ~HlsOutput() override;
  HlsOutput(const HlsOutput&) = delete;
  HlsOutput& operator=(const HlsOutput&) = delete;

  // The muxer starts with the first packet that goes out, so the speech's
  // language may still be set until then.
  int addStream(const AVCodecContext* encoder) override;
  // The subtitle stream; at most once, before open().
  void addSubtitles();
  void write(int stream, AVPacket* packet) override;
  bool setLanguage(const std::string& tag) override;
  // A cue in milliseconds from the start, cleaned UTF-8 (see cue_text.h).
  // One that would start before what has already gone out starts there.
  void addCue(int64_t startMs, int64_t endMs, const std::string& text);
  // Writes out everything held back and ends the playlists. Throws.
  void finish();

  const std::string& folder() const { return folder_; }
  // The program date of the stream's time 0, in milliseconds since 1970, as
  // the muxer dated the first segment in the playlist; 0 until it has. Any
  // thread may ask.
  int64_t programDateZeroMs() const { return programDateZeroMs_; }

 private:
  struct Held {
    int stream;
    PacketPtr packet;
  };
  void hold(int stream, PacketPtr packet);
  void release(int64_t upToUs);
  // Starts the muxer: its options and the header. Throws.
  void start();
  // Reads the first segment's program date back from the playlist.
  void readProgramDateZero();

  std::string folder_;
  HlsSettings settings_;
  platform::FileLock lock_;
  AVFormatContext* format_ = nullptr;
  std::vector<std::pair<int, int>> timeBases_;  // num, den per stream, as the packets come
  int videoStream_ = -1;
  int subtitleStream_ = -1;
  // Packets by decoding time in microseconds; equal times keep their order.
  std::multimap<int64_t, Held> held_;
  int64_t releasedUs_ = 0;
  int64_t lastCueMs_ = 0;
  std::atomic<int64_t> programDateZeroMs_{0};
  bool started_ = false;
  bool finished_ = false;
};

}  // namespace ember::record
