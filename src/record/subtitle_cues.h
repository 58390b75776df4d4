// Subtitle cues as they arrive (in any order, possibly overlapping) put in
// the shapes the two subtitle outputs need.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ember::record {

struct SubtitleCue {
  int64_t startMs = 0;
  int64_t endMs = 0;
  std::string text;  // cleaned (see cue_text.h)
};

// The cues that show within [0, durationMs), clipped to it and ordered by
// start, then end, then arrival. Empty, inverted and empty-text cues go.
std::vector<SubtitleCue> arrangeCues(std::vector<SubtitleCue> cues, int64_t durationMs);

// Arranged cues as pieces that do not overlap, for a format that shows one
// text at a time: each piece holds the texts of every cue showing then, one
// below the other in start order. Pieces that meet never hold the same text.
std::vector<SubtitleCue> flattenCues(const std::vector<SubtitleCue>& arranged);

}  // namespace ember::record
