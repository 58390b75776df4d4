// Writes a recording of the show: an MP4 with H.264 video, AAC audio and a
// timed-text subtitle stream, plus the subtitles as an .srt file beside it;
// or, live, a channel of HTTP Live Streaming in a folder (see hls_output.h).
// Every time in the file comes from frame numbers and sample counts, never
// from a clock, so a recording is the same however fast it was made.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "record/hls_output.h"

namespace ember::record {

struct VideoSettings {
  // Odd sizes are recorded one pixel wider or taller (4:2:0 video needs
  // even ones); the extra column or row repeats the edge.
  int width = 1280;
  int height = 720;
  int fps = 30;
  int sampleRate = 44100;  // one AAC can take: 8000 ... 96000 Hz
  int audioChannels = 2;   // 1 or 2
  bool subtitles = true;   // the subtitle stream and the .srt file
  std::string preset = "veryfast";  // libx264's trade of speed against size
  int crf = 20;                     // libx264's constant quality, 0 (lossless) ... 51
  // Set: a live channel into the folder given as the path, instead of a file.
  std::optional<HlsSettings> live;
};

class VideoFileWriter {
 public:
  // Starts `path` under a temporary name in the same folder ("<path>.part"),
  // or the live channel in the folder `path`, and encodes on a thread of
  // its own. Throws std::runtime_error with a
  // clear message, leaving no file behind, when the settings are out of
  // range, the folder cannot be written or FFmpeg lacks a codec.
  VideoFileWriter(const std::string& path, const VideoSettings& settings);
  // Finishes when finish() was not called, so that an interrupted recording
  // is still a playable file.
  ~VideoFileWriter();
  VideoFileWriter(const VideoFileWriter&) = delete;
  VideoFileWriter& operator=(const VideoFileWriter&) = delete;

  // The calls below come from one thread.

  // One frame of width * height RGBA pixels, top row first. Copies them and
  // returns; waits only while the encoder is several frames behind. False
  // once the writer has failed or finished (see error()).
  bool addFrame(const uint8_t* rgba);
  // Interleaved float samples: the audio of the frames given so far, in
  // chunks of any size. Audio beyond the video waits for its frames and is
  // dropped at the end; audio missing at the end becomes silence.
  bool addAudio(const float* interleaved, int frames);
  // A cue in milliseconds from the start, in any order; cues may overlap.
  // The text is UTF-8 with '\n' between lines; anything may be in it.
  // Cues are cut to the length of the video when it is finished.
  void addSubtitle(int64_t startMs, int64_t endMs, const std::string& text);

  // The language of the speech (a tag such as "ru" or "pt-br"): the audio
  // and subtitle streams are tagged with it when it comes before the first
  // frame; later it is too late, and said so in the diagnostics.
  void setLanguage(const std::string& tag);

  // Drains the encoders, completes the file and gives it its name, then
  // writes the .srt file when subtitles are on; a channel ends its playlists. False when any step failed
  // or the encoding had failed earlier (the file then holds what came
  // before); error() says why. Later calls return the same answer.
  bool finish();
  // Stops without a file: for a recording that never got its first frame.
  // Nothing is left behind, the .srt file neither.
  void discard();

  // Frames the encoder has taken so far.
  int64_t framesWritten() const;
  // The size of the recorded picture (see VideoSettings).
  int encodedWidth() const;
  int encodedHeight() const;
  const std::string& path() const;
  // The program date of a live channel's time 0 (see HlsOutput); 0 for a
  // file, and until the channel's first segment is out.
  int64_t programDateZeroMs() const;
  // Where the .srt file goes: `path` with the extension ".srt".
  const std::string& subtitlePath() const;
  // Why the writer failed; empty while it has not.
  std::string error() const;

 private:
  struct Imp;
  std::unique_ptr<Imp> imp_;
};

}  // namespace ember::record
