/*
 * Formats recording progress into text and paces how often it is produced. Terminal lines start
 * with '\r' and are padded with spaces to cover a longer line written before them. Log lines end
 * with a newline.
 */
#include "record/progress_line.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace ember::record {
namespace {

// With less real time than this behind it, a speed would mean nothing.
constexpr double minimumWallSeconds = 1e-3;

// The hours are not wrapped: 3725 seconds gives "1:02:05".
std::string clockTime(int64_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%" PRId64 ":%02" PRId64 ":%02" PRId64, seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

}  // namespace

std::string formatProgress(const RecordingProgress& progress) {
  // A negative time done counts as zero.
  const int64_t doneMs = std::max<int64_t>(progress.doneMs, 0);
  std::string text = "Recording " + clockTime(doneMs / 1000);
  const int64_t expectedMs = progress.expectedMs.value_or(0);  // 0: not known
  if (expectedMs > 0) {
    // For 60000 of 240000 ms this gives 25; the cap keeps an overrun at 100%.
    int64_t percent = std::min<int64_t>(doneMs * 100 / expectedMs, 100);
    text += " / " + clockTime(expectedMs / 1000) + " (" + std::to_string(percent) + "%)";
  }
  // Written as a negation so that a NaN wall time also leaves the speed out.
  if (!(progress.wallSeconds >= minimumWallSeconds)) return text;

  const double speed = doneMs / 1000.0 / progress.wallSeconds;
  char speedText[48];
  std::snprintf(speedText, sizeof speedText, ", %.2fx real time", speed);
  text += speedText;
  if (expectedMs > 0 && speed > 0) {
    // For 240000 ms expected, 60000 done and speed 2.00: 180 s / 2 = 90 s, shown as "0:01:30
    // left".
    double secondsLeft = std::max<int64_t>(expectedMs - doneMs, 0) / 1000.0 / speed;
    text += ", " + clockTime(std::llround(secondsLeft)) + " left";
  }
  return text;
}

std::string ProgressLine::update(const RecordingProgress& progress) {
  const double interval = mode_ == Mode::Terminal ? terminalInterval : logInterval;
  // On the first call nothing is stored yet, so a line is always produced.
  if (lastWallSeconds_ && progress.wallSeconds - *lastWallSeconds_ < interval) return {};
  lastWallSeconds_ = progress.wallSeconds;
  return line(progress, false);
}

std::string ProgressLine::finish(const RecordingProgress& progress) {
  lastWallSeconds_ = progress.wallSeconds;
  return line(progress, true);
}

std::string ProgressLine::line(const RecordingProgress& progress, bool last) {
  if (mode_ == Mode::Log) return formatProgress(progress) + "\n";
  std::string text(1, '\r');
  text += formatProgress(progress);
  const size_t length = text.size() - 1;
  // The spaces blank out whatever was left of a longer previous line.
  if (length < lastLength_) text.append(lastLength_ - length, ' ');
  // Once a newline ends the line, the next one has nothing to cover.
  lastLength_ = last ? 0 : length;
  return last ? text + "\n" : text;
}

}  // namespace ember::record
