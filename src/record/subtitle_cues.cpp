/*
 * Cleans cues by clipping them to the recording, dropping empty ones and sorting them stably. It
 * can then cut overlapping cues into back-to-back pieces at every start and end. Each piece joins
 * the texts of the cues showing at that time.
 */
#include "record/subtitle_cues.h"

#include <algorithm>

namespace ember::record {

std::vector<SubtitleCue> arrangeCues(std::vector<SubtitleCue> cues, int64_t durationMs) {
  std::vector<SubtitleCue> arranged;
  for (SubtitleCue& cue : cues) {
    cue.startMs = std::max<int64_t>(cue.startMs, 0);
    cue.endMs = std::min(cue.endMs, durationMs);
    // Clipping can invert a cue, for example one that starts after the duration, so this check
    // comes after clipping.
    if (cue.startMs < cue.endMs && !cue.text.empty()) arranged.push_back(std::move(cue));
  }
  // Because the sort is stable, cues with equal start and end keep their arrival order.
  std::stable_sort(arranged.begin(), arranged.end(), [](const SubtitleCue& a, const SubtitleCue& b) {
    return a.startMs != b.startMs ? a.startMs < b.startMs : a.endMs < b.endMs;
  });
  return arranged;
}

std::vector<SubtitleCue> flattenCues(const std::vector<SubtitleCue>& arranged) {
  std::vector<int64_t> boundaries;
  for (const SubtitleCue& cue : arranged) {
    boundaries.push_back(cue.startMs);
    boundaries.push_back(cue.endMs);
  }
  std::sort(boundaries.begin(), boundaries.end());
  // Duplicate times would create empty intervals.
  boundaries.erase(std::unique(boundaries.begin(), boundaries.end()), boundaries.end());

  std::vector<SubtitleCue> pieces;
  size_t nextCue = 0;
  std::vector<const SubtitleCue*> showing;  // in start order
  // For A [0,4000) "a" and B [2000,6000) "b", the boundaries are 0, 2000, 4000 and 6000, and the
  // pieces are "a", then "a\nb", then "b".
  for (size_t i = 0; i + 1 < boundaries.size(); ++i) {
    int64_t start = boundaries[i], end = boundaries[i + 1];
    // End times are exclusive, so a cue that ends at start is dropped. Starts are ascending, so
    // cues are appended in start order.
    std::erase_if(showing, [&](const SubtitleCue* cue) { return cue->endMs <= start; });
    while (nextCue < arranged.size() && arranged[nextCue].startMs <= start) showing.push_back(&arranged[nextCue++]);

    // A gap with no cue showing makes no piece.
    if (showing.empty()) continue;
    std::string text;
    for (const SubtitleCue* cue : showing) {
      if (!text.empty()) text += '\n';
      text += cue->text;
    }
    // When the set of cues changes but the joined text does not, the interval extends the previous
    // piece.
    if (!pieces.empty() && pieces.back().endMs == start && pieces.back().text == text)
      pieces.back().endMs = end;
    else
      pieces.push_back({start, end, std::move(text)});
  }
  return pieces;
}

}  // namespace ember::record
