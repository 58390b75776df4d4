/*
 * Builds a SubRip document from arranged cues: each cue is numbered from 1, timed as
 * "HH:MM:SS,mmm", and its text has any arrow removed.
 */
#include "record/srt_document.h"

#include <cinttypes>
#include <cstdio>

namespace ember::record {
namespace {

// Some readers take any line holding an arrow for a timing line.
std::string withoutArrows(std::string text) {
  // The search restarts each time, because "--->" becomes "-->" and only then "->".
  for (size_t at; (at = text.find("-->")) != std::string::npos;) text.replace(at, 3, "->");
  return text;
}

}  // namespace

// 3723004 ms gives "01:02:03,004".
std::string srtTime(int64_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%02" PRId64 ":%02" PRId64 ":%02" PRId64 ",%03" PRId64, ms / 3600000,
                ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
  return text;
}

std::string srtDocument(const std::vector<SubtitleCue>& arranged) {
  std::string document;
  int number = 0;
  for (const SubtitleCue& cue : arranged) {
    document += std::to_string(++number) + "\n";
    document += srtTime(cue.startMs) + " --> " + srtTime(cue.endMs) + "\n";
    document += withoutArrows(cue.text) + "\n\n";
  }
  return document;
}

}  // namespace ember::record
