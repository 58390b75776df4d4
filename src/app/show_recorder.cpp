/*
 * Records the presented show through the video file writer, to a file or live to a channel. Audio
 * is dropped until the first presented frame creates the frame reader. After that, read-back
 * frames reach the writer through take, frames_ counts presentations and audioFrames_ counts the
 * audio written. beginRound moves roundStartMs_, which offsets later subtitles and expected
 * lengths.
 */
#include "app/show_recorder.h"

#include <unistd.h>

#include <cstdio>

#include "platform/audio_output.h"
#include "render/display.h"

namespace {

ember::record::VideoSettings settingsFor(int fps, bool subtitles,
                                         std::optional<ember::record::HlsSettings> live) {
  ember::record::VideoSettings settings;
  settings.width = static_cast<int>(ember::displayWidth());
  settings.height = static_cast<int>(ember::displayHeight());
  settings.fps = fps;
  settings.sampleRate = platform::audioSampleRate;
  settings.audioChannels = platform::audioChannels;
  settings.subtitles = subtitles;
  settings.live = std::move(live);
  return settings;
}

}  // namespace

// A terminal gets the Terminal progress mode and a redirected standard error the Log mode; begun_
// is the wall-clock start behind the progress's wall seconds.
ShowRecorder::ShowRecorder(const std::string& path, int fps, bool subtitles,
                           std::optional<ember::record::HlsSettings> live)
    : writer_(path, settingsFor(fps, subtitles, live)),
      progressLine_(isatty(STDERR_FILENO) ? ember::record::ProgressLine::Mode::Terminal
                                          : ember::record::ProgressLine::Mode::Log),
      begun_(std::chrono::steady_clock::now()),
      fps_(fps),
      live_(live.has_value()) {}

// Ending without finish counts as cut short, and its result is dropped.
ShowRecorder::~ShowRecorder() {
  if (!finished_) finish(true);
}

void ShowRecorder::audioRendered(const float* samples, int frames) {
  // What was rendered before the first picture belongs to the start-up.
  if (!reader_) return;
  writer_.addAudio(samples, frames);
  audioFrames_ += frames;
}

// The first call creates the reader and stamps firstFrame_; frames_ counts presentations, and
// padAudio and recordedMs measure the video by it.
void ShowRecorder::framePresented(double) {
  if (!reader_) reader_ = std::make_unique<ember::FrameReader>();
  if (!firstFrame_) firstFrame_ = std::chrono::steady_clock::now();
  reader_->read([this](const uint8_t* rgba) { take(rgba); });
  ++frames_;
  if (live_) return;
  const std::string line = progressLine_.update(progress());
  if (!line.empty()) std::fputs(line.c_str(), stderr);
}

void ShowRecorder::take(const uint8_t* rgba) { writer_.addFrame(rgba); }

// Integer arithmetic: at 48000 Hz and 30 fps, 90 frames make due 144000, so 143000 audio frames
// written get 1000 silent frames (times the channel count in floats).
void ShowRecorder::padAudio() {
  const int64_t due = frames_ * platform::audioSampleRate / fps_;
  if (audioFrames_ >= due) return;
  const std::vector<float> silence(static_cast<size_t>(due - audioFrames_) * platform::audioChannels, 0.0f);
  writer_.addAudio(silence.data(), static_cast<int>(due - audioFrames_));
  audioFrames_ = due;
}

// Padding first lets the new round's audio start where its first picture does; roundStartMs_ then
// shifts that round's subtitles and expected length onto the recording's time.
void ShowRecorder::beginRound() {
  padAudio();
  roundStartMs_ = recordedMs();
}

// Zero before the first frame; for example, 3000 ms recorded after 3200 ms of real time gives
// -200.
int64_t ShowRecorder::aheadOfRealTimeMs() const {
  if (!firstFrame_) return 0;
  const auto real = std::chrono::steady_clock::now() - *firstFrame_;
  return recordedMs() - std::chrono::duration_cast<std::chrono::milliseconds>(real).count();
}

void ShowRecorder::holdLastFrame() {
  if (!live_ || !reader_) return;
  // The frames still being read back come first; the last of them is the
  // picture that holds (kept only here, not copied every frame).
  reader_->flush([this](const uint8_t* rgba) {
    take(rgba);
    lastFrame_.assign(rgba, rgba + size_t{ember::displayWidth()} * ember::displayHeight() * 4);
  });
  if (lastFrame_.empty()) return;
  // Each pass adds one frame of 1000/fps ms with its silence; at 25 fps, -200 takes about five
  // passes, more if real time moves on meanwhile.
  while (aheadOfRealTimeMs() < 0) {
    writer_.addFrame(lastFrame_.data());
    ++frames_;
    padAudio();
  }
}

void ShowRecorder::utteranceHeard(const std::string& text, int64_t startMs, int64_t endMs) {
  writer_.addSubtitle(roundStartMs_ + startMs, roundStartMs_ + endMs, text);
}

ember::record::RecordingProgress ShowRecorder::progress() const {
  ember::record::RecordingProgress progress;
  // Done time comes from presented frames; expectedMs_ stays empty until showLength sets it.
  progress.doneMs = frames_ * 1000 / fps_;
  progress.expectedMs = expectedMs_;
  progress.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begun_).count();
  return progress;
}

bool ShowRecorder::finish(bool cutShort) {
  // Set first, so the destructor never finishes again, even after a failure.
  finished_ = true;
  if (frames_ == 0) {
    writer_.discard();
    std::fprintf(stderr, "Recording failed: the show ended before its first frame; %s was not written.\n",
                 writer_.path().c_str());
    return false;
  }
  // Flushing hands over the frames still being read back, so the last pictures reach the writer.
  if (reader_) reader_->flush([this](const uint8_t* rgba) { take(rgba); });
  if (live_) {
    const bool ended = writer_.finish();
    if (!ended) std::fprintf(stderr, "The channel failed: %s\n", writer_.error().c_str());
    else std::fprintf(stderr, "The channel in %s has ended (%lld frames).\n", writer_.path().c_str(),
                      static_cast<long long>(writer_.framesWritten()));
    return ended;
  }
  // A show played to its end is as long as it played.
  if (!cutShort) expectedMs_ = progress().doneMs;
  std::fputs(progressLine_.finish(progress()).c_str(), stderr);
  const bool complete = writer_.finish();
  if (!complete) {
    std::fprintf(stderr, "Recording failed: %s\n", writer_.error().c_str());
    return false;
  }
  std::fprintf(stderr, "%s %s (%lld frames)%s\n", cutShort ? "Recording cut short:" : "Recorded",
               writer_.path().c_str(), static_cast<long long>(writer_.framesWritten()),
               cutShort ? ", playable up to there." : ".");
  return true;
}
