/*
 * Table tests for the cue-text helpers. cleanCueText must trim the edges, turn every line ending
 * into \n, drop blank lines and control bytes, turn tabs into spaces, keep markup as literal text,
 * and replace each byte of a broken UTF-8 sequence with one replacement sequence. truncateUtf8
 * must cut only at a character boundary.
 */
#include "record/cue_text.h"

#include <gtest/gtest.h>

namespace {

using ember::record::cleanCueText;
using ember::record::truncateUtf8;

TEST(CueTextTest, CleansWhatWouldBreakASubtitle) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain", "plain"},
      {"  edges \n", "edges"},
      {"one\r\ntwo\rthree\nfour", "one\ntwo\nthree\nfour"},
      {"para\n\n \n\t\nnext", "para\nnext"},  // a blank line would end an .srt cue
      {"tab\there", "tab here"},
      {"bell\x07 nul", "bell nul"},
      {std::string("a\0b", 3), "ab"},
      {"<b>{\\i1}&amp;\\N", "<b>{\\i1}&amp;\\N"},  // markup is text here
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xBA", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xBA"},
      {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
      {"cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
      {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
      {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"too big \xF4\x90\x80\x80", "too big \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\n \n", ""},
  };
  for (const Case& test : cases) EXPECT_EQ(cleanCueText(test.in), test.out) << test.in;
}

TEST(CueTextTest, TruncatesOnlyBetweenCharacters) {
  const std::string text = "a\xE2\x82\xAC" "b";  // a, euro sign (3 bytes), b
  // The string is 5 bytes long. A limit of 5 or more keeps it whole, and 4 ends just after the
  // 3-byte character. A limit of 3 or 2 would land inside that character, so the cut falls back to
  // 1 byte.
  EXPECT_EQ(truncateUtf8(text, 10), text);
  EXPECT_EQ(truncateUtf8(text, 5), text);
  EXPECT_EQ(truncateUtf8(text, 4), "a\xE2\x82\xAC");
  EXPECT_EQ(truncateUtf8(text, 3), "a");
  EXPECT_EQ(truncateUtf8(text, 1), "a");
  EXPECT_EQ(truncateUtf8(text, 0), "");
}

}  // namespace
