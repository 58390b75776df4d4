// The subtitle stream of the MP4: 3GPP timed text ("mov_text"), one text
// showing at a time.
#pragma once

#include <vector>

#include "record/ffmpeg_support.h"
#include "record/subtitle_cues.h"

namespace ember::record {

class Mp4Output;

class SubtitleTrack {
 public:
  // Throws std::runtime_error when FFmpeg has no mov_text encoder.
  SubtitleTrack();

  // Makes the stream in `output`, which must outlive this.
  void addTo(Mp4Output& output);
  // Writes flattened cues (see flattenCues) after every packet of the
  // other streams.
  void write(const std::vector<SubtitleCue>& pieces);

 private:
  CodecContextPtr description_;  // the opened encoder: only its sample description is used
  PacketPtr packet_ = allocatePacket();
  Mp4Output* output_ = nullptr;
  int stream_ = -1;
};

}  // namespace ember::record
