// --record: the show as a video file. Every presented frame (read back a
// couple of frames behind, so drawing never waits for it) and the audio
// rendered for exactly that frame's time go to the video file writer, which
// encodes on a thread of its own; every utterance heard becomes a subtitle.
// A progress line on standard error says how far it is.
//
// Live, into a channel (see record/hls_output.h), the same goes out as a
// stream kept to real time: the main loop waits while it is ahead, and
// between two rounds of a looping show, while the next one starts, the last
// picture holds with silence, so that the stream never stops.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frame_observer.h"
#include "record/record.h"
#include "render/frame_reader.h"

class ShowRecorder : public FrameObserver {
 public:
  // Opens the file under a temporary name, or with `live` the channel in
  // the folder `path`. Throws std::runtime_error when it cannot be written
  // (nothing is left behind then). The display exists.
  ShowRecorder(const std::string& path, int fps, bool subtitles,
               std::optional<ember::record::HlsSettings> live = std::nullopt);
  // Finishes, if finish() was not called.
  ~ShowRecorder() override;

  void audioRendered(const float* samples, int frames) override;
  void framePresented(double showTimeMs) override;
  void utteranceHeard(const std::string& text, int64_t startMs, int64_t endMs) override;

  // The show's length as now expected, for the progress; a later round's
  // comes after what the rounds before it recorded.
  void showLength(int64_t expectedMs) override { expectedMs_ = roundStartMs_ + expectedMs; }
  // The language of the show's speech (a tag), for its audio and subtitle
  // streams; before the first frame.
  void setLanguage(const std::string& tag) { writer_.setLanguage(tag); }
  // A new round of a looping show: its show times start again from 0.
  void beginRound();
  // Live: the program date of the stream's time 0 (see HlsOutput); 0 until
  // the first segment is out.
  int64_t programDateZeroMs() const { return writer_.programDateZeroMs(); }
  // How much has been recorded, in milliseconds.
  int64_t recordedMs() const { return frames_ * 1000 / fps_; }
  // Live: how far what has been recorded is ahead of the real time since
  // its first frame (negative: behind).
  int64_t aheadOfRealTimeMs() const;
  // Live: repeats the last frame, with silence, until what has been
  // recorded has caught up with real time. Nothing before the first frame.
  void holdLastFrame();

  // Completes the file under its name and says so; `cutShort` when the show
  // was stopped before its end. False when the file could not be completed,
  // or when the show never played a frame (then no file is left).
  bool finish(bool cutShort);

 private:
  void take(const uint8_t* rgba);
  // Silence up to the video's end, so that the audio of what follows keeps
  // with its pictures.
  void padAudio();
  ember::record::RecordingProgress progress() const;

  ember::record::VideoFileWriter writer_;
  std::unique_ptr<ember::FrameReader> reader_;
  ember::record::ProgressLine progressLine_;
  std::chrono::steady_clock::time_point begun_;
  std::optional<int64_t> expectedMs_;
  int64_t frames_ = 0;
  int64_t audioFrames_ = 0;
  int fps_;
  bool live_;
  // The first frame's time; live, the real time the stream keeps to.
  std::optional<std::chrono::steady_clock::time_point> firstFrame_;
  // Live: the last picture, for the pauses between rounds.
  std::vector<uint8_t> lastFrame_;
  int64_t roundStartMs_ = 0;
  bool finished_ = false;
};
