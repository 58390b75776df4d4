#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <utility>

#include "collecting_container.h"
#include "letter_ranges.h"
#include "paint/stroke_font.h"
#include "platform/platform.h"
#include "platform/utf8.h"
#include "support/temp_dir.h"

namespace {

class StrokeFontTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::initialise(true); }
  void TearDown() override { platform::shutdown(); }

  // Loads glyph blocks given as lines; CR LF ends are added.
  void load(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    dir.write("font.txt", text);
    font.loadFont("font.txt");
  }
  const StrokeCharacter& glyph(char c) { return font.glyph(static_cast<uint8_t>(c)); }
  // The lowest and highest y of a glyph's points.
  static std::pair<float, float> heightOf(const StrokeCharacter& g) {
    float low = 1, high = -1;
    for (const auto& stroke : g.strokes)
      for (size_t i = 0; i < stroke->pointCount(); ++i) {
        low = std::min(low, stroke->pointAt(i).y);
        high = std::max(high, stroke->pointAt(i).y);
      }
    return {low, high};
  }
  // Grid column of a point, undoing the distortion's small offsets.
  static int columnOf(const StrokePoint& p) { return static_cast<int>(std::lround(p.x / 0.01f)); }

  TempDir dir;
  StrokeFont font;
};

}  // namespace

TEST_F(StrokeFontTest, TracesAStrokeAlongItsMarksAndDistortsIt) {
  load({"A", "0123", ";", "EOF"});
  const StrokeCharacter& a = glyph('A');
  ASSERT_EQ(a.strokes.size(), 1u);
  const Stroke& stroke = *a.strokes[0];
  ASSERT_EQ(stroke.pointCount(), 4u);
  EXPECT_EQ(stroke.capacity(), 64u);
  EXPECT_FLOAT_EQ(a.width, 0.03f);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(columnOf(stroke.pointAt(i)), i);
  // The distortion from the generator's first draws (seed 1).
  EXPECT_NEAR(stroke.pointAt(0).x, -0.00099200377, 1e-8);
  EXPECT_NEAR(stroke.pointAt(0).y, -0.00198253336, 1e-8);
  EXPECT_NEAR(stroke.pointAt(1).x, 0.00965869033, 1e-8);
  EXPECT_NEAR(stroke.pointAt(1).y, -0.00171108119, 1e-8);
  EXPECT_EQ(stroke.pointAt(0).colour, 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(stroke.pointAt(0).size, 0.01f);
  EXPECT_FALSE(platform::quitPosted());
}

TEST_F(StrokeFontTest, ExtractionCases) {
  load({// Twelve points; the lone "*" on the right touches nothing.
        "L", "0123456789*..*", "...........*", ";",
        // Two starts: the lower row first.
        "T", "0..", ".1.", "..", "01", ";",
        // The "0" of the right stroke comes first in the block of the start.
        "V", "..0", ".01", "1", ";",
        // A byte above 127 that starts no UTF-8 character: the byte is the key.
        "\xE9", "01", ";",
        // A UTF-8 character, and one whose grid starts three rows above the
        // top line.
        "\xC5\x81", "01", ";", "\xC5\x9A 3", "01", ";", "EOF", "Z", "01", "EOF"});
  const StrokeCharacter& l = glyph('L');
  ASSERT_EQ(l.strokes.size(), 1u);
  ASSERT_EQ(l.strokes[0]->pointCount(), 12u);
  EXPECT_EQ(columnOf(l.strokes[0]->pointAt(11)), 11);  // the "*" below-right of the tenth "*"
  EXPECT_FLOAT_EQ(l.width, 0.11f);

  const StrokeCharacter& t = glyph('T');
  ASSERT_EQ(t.strokes.size(), 2u);
  EXPECT_EQ(t.strokes[0]->pointCount(), 2u);
  EXPECT_NEAR(t.strokes[0]->pointAt(0).y, -0.03f, 0.004f);  // row 3
  EXPECT_NEAR(t.strokes[1]->pointAt(1).y, -0.01f, 0.004f);  // row 1

  const StrokeCharacter& v = glyph('V');
  ASSERT_EQ(v.strokes.size(), 2u);
  // The start found first is (1, 1), but the "0" at (0, 2) comes first in
  // its block, so the right stroke is traced first.
  EXPECT_EQ(columnOf(v.strokes[0]->pointAt(0)), 2);
  EXPECT_EQ(columnOf(v.strokes[1]->pointAt(0)), 1);
  EXPECT_EQ(v.strokes[1]->pointCount(), 2u);

  EXPECT_EQ(glyph('\xE9').strokes.size(), 1u);
  EXPECT_EQ(font.glyph(U'\u0141').strokes.size(), 1u);  // Ł
  EXPECT_TRUE(font.glyph(0xC5).strokes.empty());
  const StrokeCharacter& raised = font.glyph(U'\u015A');  // Ś
  ASSERT_EQ(raised.strokes.size(), 1u);
  EXPECT_NEAR(raised.strokes[0]->pointAt(0).y, 0.03f, 0.004f);
  EXPECT_NEAR(font.glyph(U'\u0141').strokes[0]->pointAt(0).y, 0.0f, 0.004f);
  EXPECT_TRUE(glyph('Z').strokes.empty());  // after the end of the file
}

TEST_F(StrokeFontTest, BlocksEndAfterSixteenRowsAndGlyphsGrowFromRepeatedBlocks) {
  std::vector<const char*> lines = {"B"};
  for (int row = 0; row < 15; ++row) lines.push_back("");
  lines.push_back("01");  // row 15, then no ";"
  lines.insert(lines.end(), {"B", "..01", ";", "EOF"});
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  dir.write("font.txt", text);
  font.loadFont("font.txt");
  const StrokeCharacter& b = glyph('B');
  ASSERT_EQ(b.strokes.size(), 2u);
  EXPECT_NEAR(b.strokes[0]->pointAt(0).y, -0.15f, 0.006f);
  EXPECT_FLOAT_EQ(b.width, 0.03f);
}

TEST_F(StrokeFontTest, AGlyphWithoutStrokesEndsTheShowButTheFileIsStillRead) {
  testing::internal::CaptureStderr();
  load({"C", "..1..", ";", "D", "01", "EOF"});
  const std::string error = testing::internal::GetCapturedStderr();
  EXPECT_NE(error.find(".\\StrokeFontWriter: Character data contains no stroke information."),
            std::string::npos)
      << error;
  EXPECT_TRUE(platform::quitPosted());
  EXPECT_EQ(glyph('D').strokes.size(), 1u);
}

TEST_F(StrokeFontTest, AMissingFileIsAFatalError) {
  testing::internal::CaptureStderr();
  font.loadFont("none.txt");
  EXPECT_NE(
      testing::internal::GetCapturedStderr().find("StrokeFont: Could not read the stroke font none.txt."),
      std::string::npos);
  EXPECT_EQ(platform::quitExitCode(), 1);
}

TEST_F(StrokeFontTest, WritesTextGlyphByGlyphInTheFontColour) {
  load({"A", "0123", ";", "B", "01", "2", ";", "EOF"});
  font.colour = 0x80FF8000;
  CollectingContainer container;
  font.writeText({0, 1, 0}, "AB\xF0", container, 2);
  ASSERT_EQ(container.strokes.size(), 2u);
  const float offset = 2 * (StrokeFont::letterSpacing + 0.03f);
  const StrokePoint& b0 = container.strokes[1]->pointAt(0);
  EXPECT_FLOAT_EQ(b0.x, offset + 2 * glyph('B').strokes[0]->pointAt(0).x);
  EXPECT_FLOAT_EQ(b0.y, 1 + 2 * glyph('B').strokes[0]->pointAt(0).y);
  EXPECT_EQ(b0.colour, 0x80FF8000u);
  EXPECT_FLOAT_EQ(b0.size, 0.01f);  // sizes are not scaled with the text
  EXPECT_EQ(container.strokes[1]->pointCount(), 3u);
  EXPECT_EQ(font.writeCharacter('Q', container, {0, 0, 0}, 1), 0.0f);
}

// The shipped font: every printable character and every letter beyond
// ASCII has strokes a painter can lay dabs along (two points or more), as
// wide and as tall as a letter can sensibly be next to A and a; the space
// has only a width.
TEST_F(StrokeFontTest, TheShippedFontCoversAsciiAndTheLettersOfMoreLanguages) {
  const std::string path = TAVRIN_DATA_DIR "/font.txt";
  std::ifstream file(path, std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(file), {});
  ASSERT_GE(text.size(), 7u);
  EXPECT_EQ(text.substr(text.size() - 5), "EOF\r\n");
  font.loadFont(path);
  EXPECT_FALSE(platform::quitPosted());
  std::vector<char32_t> codes = letterCodes();
  for (char32_t c = 33; c < 127; ++c) codes.push_back(c);
  const auto [capitalLow, capitalHigh] = heightOf(glyph('A'));
  const float capital = capitalHigh - capitalLow;
  const float small = heightOf(glyph('a')).second - heightOf(glyph('a')).first;
  for (const char32_t c : codes) {
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<unsigned>(c));
    const StrokeCharacter& g = font.glyph(c);
    ASSERT_FALSE(g.strokes.empty());
    for (const auto& stroke : g.strokes) EXPECT_GE(stroke->pointCount(), 2u);
    EXPECT_GE(g.width, 0.01f);  // a column
    EXPECT_LT(g.width, 2.2f * glyph('A').width);
    if (c < 127) continue;  // ASCII punctuation may be small
    const auto [low, high] = heightOf(g);
    EXPECT_GT(high - low, 0.8f * small);
    // Marks above capitals and tails below small letters, no more.
    EXPECT_LT(high - low, 1.7f * capital);
    EXPECT_LT(high, capitalHigh + 0.7f * capital);
    EXPECT_GT(low, capitalLow - 0.7f * capital);
  }
  const StrokeCharacter& space = font.glyph(' ');
  EXPECT_GT(space.width, 0.03f);
  for (const auto& stroke : space.strokes) EXPECT_LT(stroke->pointCount(), 2u);
}

// The ASCII glyphs keep the strokes and the distortion they were drawn with
// before the font had more letters, so the pictures of the show stay the
// same: a fingerprint of every point of the printable characters written
// with the shipped font, weighted by position so that a glyph that moved or
// was distorted differently changes it.
TEST_F(StrokeFontTest, TheShippedFontWritesAsciiAsItAlwaysHas) {
  font.loadFont(TAVRIN_DATA_DIR "/font.txt");
  std::string ascii;
  for (char c = ' '; c <= '~'; ++c) ascii += c;
  CollectingContainer written;
  font.writeText({0, 0, 0}, ascii, written, 1);
  size_t points = 0;
  double x = 0, y = 0;
  for (const auto& stroke : written.strokes)
    for (size_t i = 0; i < stroke->pointCount(); ++i, ++points) {
      x += stroke->pointAt(i).x * static_cast<double>(points % 13 + 1);
      y += stroke->pointAt(i).y * static_cast<double>(points % 11 + 1);
    }
  EXPECT_EQ(written.strokes.size(), 183u);
  EXPECT_EQ(points, 1689u);
  EXPECT_NEAR(x, 39924.88491907716, 1e-6);
  EXPECT_NEAR(y, -448.9270075323584, 1e-6);
}

// Words of the languages the show reads are written letter by letter with
// glyphs of their own; scripts the font lacks are refused, and only
// punctuation stands in for what the font has no glyph for.
TEST_F(StrokeFontTest, WritesTheWordsOfMoreLanguagesWithTheirOwnLetters) {
  font.loadFont(TAVRIN_DATA_DIR "/font.txt");
  for (const char* word : {"Übermorgen", "Łódź", "Žluťoučký", "İstanbul ğış", "Αθήνα",
                           "ΑΘΉΝΑ", "Москва Ёлка", "МОСКВА ЁЛКА", "Київ", "Београд Ђурђевдан"}) {
    SCOPED_TRACE(word);
    EXPECT_TRUE(font.canWrite(word));
    // Every character is its own glyph: the strokes are those of the
    // characters written one by one.
    CollectingContainer written;
    font.writeText({0, 0, 0}, word, written, 1);
    size_t strokes = 0;
    for (const wchar_t c : platform::decodeUtf8(word)) {
      EXPECT_TRUE(font.canDraw(c)) << static_cast<unsigned>(c);
      strokes += font.glyph(static_cast<char32_t>(c)).strokes.size();
    }
    EXPECT_EQ(written.strokes.size(), strokes);
  }
  for (const char* word : {"北京", "القاهرة", "नई दिल्ली", "A\xF0\x9F\x98\x80", "A\xFF"}) {
    SCOPED_TRACE(word);
    EXPECT_FALSE(font.canWrite(word));
  }
  // Quotes, dashes and the ellipsis are written as ASCII; anything else
  // without a glyph as a question mark.
  const struct {
    const char* text;
    const char* drawnAs;
  } cases[] = {
      {"\xE2\x80\x9CHI\xE2\x80\x9D \xE2\x80\x94 OK\xE2\x80\xA6", "\"HI\" - OK..."},
      {"A\xE5\x8C\x97", "A?"},  // Han
      {"A\xFF\xFE", "A??"},      // bytes that are no UTF-8
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drawnAs);
    CollectingContainer written, expected;
    font.writeText({0, 0, 0}, c.text, written, 1);
    font.writeText({0, 0, 0}, c.drawnAs, expected, 1);
    ASSERT_EQ(written.strokes.size(), expected.strokes.size());
    for (size_t i = 0; i < written.strokes.size(); ++i) {
      ASSERT_EQ(written.strokes[i]->pointCount(), expected.strokes[i]->pointCount());
      EXPECT_FLOAT_EQ(written.strokes[i]->pointAt(0).x, expected.strokes[i]->pointAt(0).x);
    }
    EXPECT_FLOAT_EQ(font.advance(c.text), font.advance(c.drawnAs));
  }
  EXPECT_TRUE(font.canWrite("\xE2\x80\x9CHI\xE2\x80\x9D"));
  EXPECT_FALSE(font.canDraw(0x4E2D));
  EXPECT_TRUE(font.canDraw(L' '));
}
