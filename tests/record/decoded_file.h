// Reads a recording back the way a player would, with libavformat and
// libavcodec: its streams, every video frame as RGBA, the audio and the
// timed-text samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testrecord {

struct TextSample {
  int64_t startMs = 0;
  int64_t endMs = 0;
  std::string text;
  bool operator==(const TextSample&) const = default;
};

struct DecodedFile {
  std::vector<std::string> codecs;  // FFmpeg's names, one per stream
  std::vector<std::string> languages;  // as each stream is tagged; empty: none
  int width = 0;
  int height = 0;
  bool bt709LimitedRange = false;   // as the video stream is tagged
  int64_t videoPackets = 0;
  double videoSeconds = 0;          // the streams' durations in the container
  double audioSeconds = 0;
  std::vector<std::vector<uint8_t>> frames;  // RGBA in presentation order
  int sampleRate = 0;
  std::vector<float> firstChannel;  // decoded samples after the encoder's delay
  std::vector<TextSample> subtitles;
};

// Fails the current test (and returns what it read) when the file cannot be
// opened or decoded.
DecodedFile decodeFile(const std::string& path);

// What one segment of a live channel holds, as a player finds it.
struct SegmentProbe {
  bool video = false;
  bool audio = false;
  double firstVideoSeconds = -1;  // the first video packet's presentation time
};
SegmentProbe probeSegment(const std::string& path);

// The peak signal-to-noise ratio of the luma (BT.709) of two RGBA pictures.
// Luma, because 4:2:0 video halves the colour resolution by design: hard
// colour edges lose some sharpness whatever the encoder does.
double lumaPsnr(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);

}  // namespace testrecord
