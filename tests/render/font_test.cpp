#include <gtest/gtest.h>

#include "font_fixture.h"
#include "gl_fixture.h"
#include "platform/platform.h"
#include "render/font_writer.h"
#include "render/resource_list.h"
#include "support/temp_dir.h"

using FontTest = RenderTest;

TEST_F(FontTest, BottomCentredTextIsCentredOnXWithItsBottomAtY) {
  TempDir dir;
  writeTestFont("font", {testGlyph('A')});
  ember::FontWriter font;
  font.load("font.tga");
  ASSERT_EQ(font.pageCount(), 1u);
  EXPECT_EQ(font.name(), "font");

  float height = font.drawText(u"AA", 32, 40, 1, ember::ALIGN_CENTRE | ember::ALIGN_BOTTOM,
                               0xFFFFFFFF);
  EXPECT_EQ(height, 10.0f);
  // The line covers x 24..39 and y 30..39.
  EXPECT_COLOUR(0xFFFFFFFF, pixel(24, 30));
  EXPECT_COLOUR(0xFFFFFFFF, pixel(39, 39));
  EXPECT_COLOUR(0xFF000000, pixel(23, 35));
  EXPECT_COLOUR(0xFF000000, pixel(40, 35));
  EXPECT_COLOUR(0xFF000000, pixel(30, 29));
  EXPECT_COLOUR(0xFF000000, pixel(30, 40));

  // Left-top text starts at the point; a scale widens it.
  font.drawText(std::string("A"), 2, 2, 2, ember::ALIGN_LEFT | ember::ALIGN_TOP, 0xFFFF0000);
  EXPECT_COLOUR(0xFFFF0000, pixel(17, 21));
  EXPECT_COLOUR(0xFF000000, pixel(18, 10));
  EXPECT_EQ(font.measure(u"AAA", 2).width, 48.0f);
  EXPECT_EQ(font.drawText(u"", 0, 0, 1, 5, 0xFFFFFFFF), 10.0f);
}

TEST_F(FontTest, UnknownCharactersUseTheExclamationMarkOrNothing) {
  TempDir dir;
  writeTestFont("plain", {testGlyph('A')});
  ember::FontWriter plain;
  plain.load("plain.tab");
  // Without "!" an unknown character has an all-zero glyph: no quad, no advance.
  EXPECT_EQ(plain.measure(u"A?A", 1).width, plain.measure(u"AA", 1).width);
  plain.drawText(u"??", 10, 10, 1, 5, 0xFFFFFFFF);
  EXPECT_COLOUR(0xFF000000, pixel(10, 10));

  ember::FontGlyph bang = testGlyph('!');
  bang.advance = 5;
  writeTestFont("bang", {testGlyph('A'), bang});
  ember::FontWriter withBang;
  withBang.load("bang.tab");
  EXPECT_EQ(withBang.measure(u"A?", 1).width, 13.0f);
  withBang.drawText(u"?", 10, 10, 1, 5, 0xFFFFFFFF);
  EXPECT_COLOUR(0xFFFFFFFF, pixel(10, 10));
}

TEST(FontDefinition, AWrongMagicIsReportedAndTheFileStillRead) {
  TempDir dir;
  writeTestFont("odd", {testGlyph('A'), testGlyph('B')}, 1, "NOTAFONT");
  ember::FontDefinition definition;
  testing::internal::CaptureStderr();
  EXPECT_TRUE(ember::readFontDefinition("odd.tab", definition));
  std::string report = testing::internal::GetCapturedStderr();
  EXPECT_NE(report.find("FontCoords"), std::string::npos);
  EXPECT_NE(report.find("Invalid font def file."), std::string::npos);
  EXPECT_TRUE(platform::quitPosted());
  EXPECT_EQ(definition.glyphs.size(), 2u);
  EXPECT_EQ(definition.lineHeight, 10);

  // A table that claims more glyphs than it holds keeps what is there.
  std::string text = dir.read("odd.tab");
  dir.write("short.tab", text.substr(0, text.size() - 4));
  EXPECT_TRUE(ember::readFontDefinition("short.tab", definition));
  EXPECT_EQ(definition.glyphs.size(), 1u);

  testing::internal::CaptureStderr();
  EXPECT_FALSE(ember::readFontDefinition("missing.tab", definition));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Could not read missing.tab"),
            std::string::npos);
}

TEST_F(FontTest, TheResourceListLoadsTheFontsItNames) {
  TempDir dir;
  writeTestFont("small", {testGlyph('A')});
  dir.write("resources.xml",
            "<resources><fonts>"
            "<font id=\"default\" file=\"small.tab\"/>"
            "<other/>"
            "<font id=\"default_small\" file=\"small.tab\"/>"
            "</fonts></resources>");
  ember::ResourceList resources("resources.xml");
  ASSERT_NE(resources.font("default"), nullptr);
  EXPECT_EQ(resources.font("default")->definition().lineHeight, 10);
  EXPECT_NE(resources.font("default_small"), nullptr);
  EXPECT_EQ(resources.font("missing"), nullptr);
}
