// The SubRip (.srt) form of the subtitles, written beside the video for
// players and editors that want them as a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "record/subtitle_cues.h"

namespace ember::record {

// "HH:MM:SS,mmm" (hours grow past two digits when they must).
std::string srtTime(int64_t ms);

// Numbered blocks of arranged cues (see arrangeCues); SubRip allows them to
// overlap, so they stay as they were given.
std::string srtDocument(const std::vector<SubtitleCue>& arranged);

}  // namespace ember::record
