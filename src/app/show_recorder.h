// --record: the show as a video file. Every presented frame (read back a
// couple of frames behind, so drawing never waits for it) and the audio
// rendered for exactly that frame's time go to the video file writer, which
// encodes on a thread of its own; every utterance heard becomes a subtitle.
// A progress line on standard error says how far it is.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/frame_observer.h"
#include "record/record.h"
#include "render/frame_reader.h"

class ShowRecorder : public FrameObserver {
 public:
  // Opens the file under a temporary name. Throws std::runtime_error when
  // it cannot be written (nothing is left behind then). The display exists.
  ShowRecorder(const std::string& path, int fps, bool subtitles);
  // Finishes, if finish() was not called.
  ~ShowRecorder() override;

  void audioRendered(const float* samples, int frames) override;
  void framePresented(double showTimeMs) override;
  void utteranceHeard(const std::string& text, int64_t startMs, int64_t endMs) override;

  // The show's length as now expected, for the progress.
  void showLength(int64_t expectedMs) override { expectedMs_ = expectedMs; }
  // Completes the file under its name and says so; `cutShort` when the show
  // was stopped before its end. False when the file could not be completed,
  // or when the show never played a frame (then no file is left).
  bool finish(bool cutShort);

 private:
  void take(const uint8_t* rgba);
  ember::record::RecordingProgress progress() const;

  ember::record::VideoFileWriter writer_;
  std::unique_ptr<ember::FrameReader> reader_;
  ember::record::ProgressLine progressLine_;
  std::chrono::steady_clock::time_point begun_;
  std::optional<int64_t> expectedMs_;
  int64_t frames_ = 0;
  int fps_;
  bool finished_ = false;
};
