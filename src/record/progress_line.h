// The line that tells how far a recording is: show time done (of the time
// expected, when known), the share done, the speed against real time and
// the time left. Pure formatting and pacing; the caller writes the text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ember::record {

struct RecordingProgress {
  int64_t doneMs = 0;                   // show time recorded
  std::optional<int64_t> expectedMs;    // show time in all, when known
  double wallSeconds = 0;               // real time since the recording began
};

// "Recording 0:01:00 / 0:04:00 (25%), 2.00x real time, 0:01:30 left";
// the parts that cannot be known yet are left out.
std::string formatProgress(const RecordingProgress& progress);

class ProgressLine {
 public:
  enum class Mode {
    Terminal,  // one line that rewrites itself ('\r'), a few times a second
    Log,       // a plain line every few seconds
  };
  static constexpr double terminalInterval = 0.25;
  static constexpr double logInterval = 5.0;

  explicit ProgressLine(Mode mode) : mode_(mode) {}

  // The text to write for this progress; empty when the last line is too
  // recent. The first call always gives a line.
  std::string update(const RecordingProgress& progress);
  // The closing line, always given; on a terminal it ends the line.
  std::string finish(const RecordingProgress& progress);

 private:
  std::string line(const RecordingProgress& progress, bool last);

  Mode mode_;
  std::optional<double> lastWallSeconds_;
  size_t lastLength_ = 0;  // of the line on the terminal, to blank what is left of it
};

}  // namespace ember::record
