/*
 * Checks the cue pipeline. arrangeCues cleans and orders cues against a recording's length,
 * flattenCues turns overlapping cues into back-to-back pieces, and srtTime and srtDocument write
 * SubRip.
 */
#include "record/subtitle_cues.h"

#include <gtest/gtest.h>

#include <sstream>

#include "record/srt_document.h"

namespace {

using ember::record::arrangeCues;
using ember::record::flattenCues;
using ember::record::SubtitleCue;

// Writes one "[start,end)text " per cue, so a whole list compares as a single string.
std::string describe(const std::vector<SubtitleCue>& cues) {
  std::ostringstream text;
  for (const SubtitleCue& cue : cues) text << "[" << cue.startMs << "," << cue.endMs << ")" << cue.text << " ";
  return text.str();
}

TEST(SubtitleCuesTest, ArrangingSortsClipsAndDropsEmptyCues) {
  std::vector<SubtitleCue> cues = {
      {500, 900, "b"}, {-100, 200, "starts before"}, {500, 700, "a"}, {800, 800, "no time"},
      {900, 400, "inverted"}, {300, 400, ""}, {950, 2000, "clipped"}, {1000, 1100, "after"}, {500, 700, "a2"},
  };
  // With a length of 1000, starts below 0 clip to 0 and ends past 1000 clip to 1000. Cues with no
  // text, no length, an end before the start, or a start at the end are dropped, and the rest sort
  // by start, then by end.
  EXPECT_EQ(describe(arrangeCues(cues, 1000)),
            "[0,200)starts before [500,700)a [500,700)a2 [500,900)b [950,1000)clipped ");
}

// Pieces break at every start and end and join the texts showing with \n in list order. Gaps get
// no piece, and touching pieces with equal text merge.
TEST(SubtitleCuesTest, FlatteningShowsEveryCueShowingAtOnce) {
  struct Case {
    std::vector<SubtitleCue> arranged;
    std::string pieces;
  } cases[] = {
      {{}, ""},
      {{{0, 100, "a"}}, "[0,100)a "},
      {{{100, 200, "a"}}, "[100,200)a "},
      {{{0, 100, "a"}, {100, 200, "b"}}, "[0,100)a [100,200)b "},
      {{{0, 100, "a"}, {150, 200, "b"}}, "[0,100)a [150,200)b "},
      {{{0, 300, "a"}, {100, 200, "b"}}, "[0,100)a [100,200)a\nb [200,300)a "},
      {{{0, 200, "a"}, {100, 300, "b"}, {100, 150, "c"}}, "[0,100)a [100,150)a\nb\nc [150,200)a\nb [200,300)b "},
      {{{0, 100, "same"}, {100, 200, "same"}}, "[0,200)same "},
      {{{0, 100, "same"}, {150, 200, "same"}}, "[0,100)same [150,200)same "},
  };
  for (const Case& test : cases) EXPECT_EQ(describe(flattenCues(test.arranged)), test.pieces);
}

TEST(SrtDocumentTest, TimesAndBlocks) {
  using ember::record::srtTime;
  EXPECT_EQ(srtTime(0), "00:00:00,000");
  EXPECT_EQ(srtTime(3723004), "01:02:03,004");
  EXPECT_EQ(srtTime(59999), "00:00:59,999");
  EXPECT_EQ(srtTime(100 * 3600000LL + 1), "100:00:00,001");
  // Hours take as many digits as needed, and --> inside text becomes -> so that no text line reads
  // as a timing line.
  EXPECT_EQ(ember::record::srtDocument({{0, 1500, "one\ntwo"}, {1000, 2000, "a --> b --->"}}),
            "1\n00:00:00,000 --> 00:00:01,500\none\ntwo\n\n"
            "2\n00:00:01,000 --> 00:00:02,000\na -> b ->\n\n");
}

}  // namespace
