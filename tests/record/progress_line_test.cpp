/*
 * Checks progress reporting. formatProgress turns recorded time, an optional total and wall-clock
 * seconds into one line. ProgressLine decides when that line is emitted: as a newline-ended line
 * in log mode, or as a carriage-return rewrite of one line in terminal mode.
 */
#include "record/progress_line.h"

#include <gtest/gtest.h>

namespace {

using ember::record::formatProgress;
using ember::record::ProgressLine;
using ember::record::RecordingProgress;

TEST(ProgressLineTest, FormatsWhatCanBeKnown) {
  struct Case {
    // The fields are, in order, recorded ms, total ms if known, and wall seconds. Speed is
    // recorded time over wall time, so 60 s in 30 s is 2.00x, and 180 s left at 2x is 1:30. The
    // percentage rounds down (239999 of 240000 is 99%) and stops at 100%. A zero total counts as
    // unknown, zero wall time drops the speed, and a negative recorded time shows as 0:00:00.
    RecordingProgress progress;
    std::string line;
  } cases[] = {
      {{60000, 240000, 30}, "Recording 0:01:00 / 0:04:00 (25%), 2.00x real time, 0:01:30 left"},
      {{60000, 240000, 120}, "Recording 0:01:00 / 0:04:00 (25%), 0.50x real time, 0:06:00 left"},
      {{90000, std::nullopt, 45}, "Recording 0:01:30, 2.00x real time"},
      {{0, 240000, 0}, "Recording 0:00:00 / 0:04:00 (0%)"},
      {{0, 240000, 5}, "Recording 0:00:00 / 0:04:00 (0%), 0.00x real time"},
      {{239999, 240000, 100}, "Recording 0:03:59 / 0:04:00 (99%), 2.40x real time, 0:00:00 left"},
      {{250000, 240000, 100}, "Recording 0:04:10 / 0:04:00 (100%), 2.50x real time, 0:00:00 left"},
      {{12345000, 0, 6172.5}, "Recording 3:25:45, 2.00x real time"},
      {{-5, std::nullopt, 1}, "Recording 0:00:00, 0.00x real time"},
  };
  for (const Case& test : cases) EXPECT_EQ(formatProgress(test.progress), test.line);
}

// Printed lines are at least 5 s of wall time apart: 0.5 s prints, 5.4 s does not and 5.5 s does;
// finish prints regardless.
TEST(ProgressLineTest, LogModeWritesAPlainLineEveryFewSeconds) {
  ProgressLine line(ProgressLine::Mode::Log);
  auto at = [&](double wall) { return line.update({int64_t(wall * 1000), std::nullopt, wall}); };
  EXPECT_EQ(at(0.5), "Recording 0:00:00, 1.00x real time\n");
  EXPECT_EQ(at(1), "");
  EXPECT_EQ(at(5.4), "");
  EXPECT_EQ(at(5.5), "Recording 0:00:05, 1.00x real time\n");
  EXPECT_EQ(at(10), "");
  EXPECT_EQ(line.finish({10000, std::nullopt, 10}), "Recording 0:00:10, 1.00x real time\n");
}

TEST(ProgressLineTest, TerminalModeRewritesOneLine) {
  ProgressLine line(ProgressLine::Mode::Terminal);
  const std::string longer = "Recording 0:00:02 / 0:00:04 (50%), 2.00x real time, 0:00:01 left";
  const std::string shorter = "Recording 0:00:02, 2.00x real time";
  // Each write starts with \r and has no newline until finish, and a write 0.1 s after the last
  // one is dropped.
  EXPECT_EQ(line.update({2000, 4000, 1}), "\r" + longer);
  EXPECT_EQ(line.update({2100, 4000, 1.1}), "") << "too soon";
  // A shorter line blanks what is left of the longer one.
  EXPECT_EQ(line.update({2500, std::nullopt, 1.25}), "\r" + shorter + std::string(longer.size() - shorter.size(), ' '));
  EXPECT_EQ(line.finish({2600, std::nullopt, 1.3}), "\r" + shorter + "\n");
}

}  // namespace
