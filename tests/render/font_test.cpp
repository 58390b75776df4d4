/*
 * Exercises the raster font path: fonts from writeTestFont loaded through FontWriter for
 * alignment, scale and measuring, the fallback for characters without a glyph, how
 * readFontDefinition handles bad, short and missing tables, font lookup through ResourceList, and
 * finally the fonts shipped under TAVRIN_DATA_DIR. The fixture tests draw into RenderTest's 64 x
 * 64 frame and read pixels back; the definition and shipped-font tests need no frame.
 * ShippedRasterFont decodes each page's TGA itself to find which rows of a glyph carry ink.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <memory>

#include "font_fixture.h"
#include "gl_fixture.h"
#include "letter_ranges.h"
#include "platform/platform.h"
#include "render/font_writer.h"
#include "render/resource_list.h"
#include "support/temp_dir.h"

using FontTest = RenderTest;

TEST_F(FontTest, BottomCentredTextIsCentredOnXWithItsBottomAtY) {
  TempDir dir;
  writeTestFont("font", {testGlyph('A')});
  ember::FontWriter font;
  // Loaded by its .tga name, the font still yields one page and the base name "font".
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
  // At scale 2 the glyph is 16 x 20 starting at (2,2), so it reaches (17,21); (18,10) is just
  // right of it.
  EXPECT_COLOUR(0xFFFF0000, pixel(17, 21));
  EXPECT_COLOUR(0xFF000000, pixel(18, 10));
  // Three advances of 8 at scale 2 give 48.
  EXPECT_EQ(font.measure(u"AAA", 2).width, 48.0f);
  // Empty text draws nothing but still returns one line height of 10.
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
  // (10,10) stays black because no glyph was drawn.
  EXPECT_COLOUR(0xFF000000, pixel(10, 10));

  ember::FontGlyph bang = testGlyph('!');
  bang.advance = 5;
  writeTestFont("bang", {testGlyph('A'), bang});
  ember::FontWriter withBang;
  withBang.load("bang.tab");
  // '?' takes the '!' glyph with its advance of 5: 8 for A plus 5 gives 13.
  EXPECT_EQ(withBang.measure(u"A?", 1).width, 13.0f);
  withBang.drawText(u"?", 10, 10, 1, 5, 0xFFFFFFFF);
  // The '!' glyph is drawn for '?' and inks (10,10).
  EXPECT_COLOUR(0xFFFFFFFF, pixel(10, 10));
}

TEST(FontDefinition, AWrongMagicIsReportedAndTheFileStillRead) {
  TempDir dir;
  writeTestFont("odd", {testGlyph('A'), testGlyph('B')}, 1, "NOTAFONT");
  ember::FontDefinition definition;
  testing::internal::CaptureStderr();
  // The wrong magic is reported and posts a quit, yet the call returns true and still reads the
  // glyphs and line height.
  EXPECT_TRUE(ember::readFontDefinition("odd.tab", definition));
  std::string report = testing::internal::GetCapturedStderr();
  EXPECT_NE(report.find("FontCoords"), std::string::npos);
  EXPECT_NE(report.find("Invalid font def file."), std::string::npos);
  EXPECT_TRUE(platform::quitPosted());
  EXPECT_EQ(definition.glyphs.size(), 2u);
  EXPECT_EQ(definition.lineHeight, 10);

  // A table that claims more glyphs than it holds keeps what is there.
  std::string text = dir.read("odd.tab");
  // Cutting the last 4 bytes leaves the second glyph's 16-byte record short, so only the first is
  // kept although the header claims two.
  dir.write("short.tab", text.substr(0, text.size() - 4));
  // Reading into the same definition replaces the two glyphs read before.
  EXPECT_TRUE(ember::readFontDefinition("short.tab", definition));
  EXPECT_EQ(definition.glyphs.size(), 1u);

  testing::internal::CaptureStderr();
  // A missing file returns false and names the path in its report.
  EXPECT_FALSE(ember::readFontDefinition("missing.tab", definition));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Could not read missing.tab"),
            std::string::npos);
}

TEST_F(FontTest, TheResourceListLoadsTheFontsItNames) {
  TempDir dir;
  writeTestFont("small", {testGlyph('A')});
  // The <other/> element between the fonts is skipped; both ids load the same file.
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

namespace {

// The rows of a glyph's rectangle on its page that hold ink.
struct Ink {
  // -1 means no inked row has been found yet.
  int top = -1;
  int bottom = -1;
  // Rows are inclusive, so top 3 and bottom 5 give a height of 3.
  int height() const { return top < 0 ? 0 : bottom - top + 1; }
};

class ShippedRasterFont {
 public:
  // Reads the table, then decodes pages NAME000.tga, NAME001.tga and so on as RGBA.
  explicit ShippedRasterFont(const std::string& name) {
    const std::string path = std::string(TAVRIN_DATA_DIR "/fonts/") + name;
    ember::readFontDefinition(path + ".tab", definition);
    for (int page = 0; page < definition.pageCount; ++page) {
      char number[8];
      std::snprintf(number, sizeof number, "%03d", page);
      int width = 0, height = 0, channels = 0;
      stbi_uc* pixels = stbi_load((path + number + ".tga").c_str(), &width, &height, &channels, 4);
      // A failed decode stores a null pointer, and ink() then returns an empty Ink for that page's
      // glyphs.
      pages.push_back({std::shared_ptr<stbi_uc>(pixels, stbi_image_free), width});
    }
  }

  Ink ink(const ember::FontGlyph& glyph) const {
    Ink ink;
    // Glyphs on a page that is out of range or failed to load have no ink.
    if (glyph.page >= pages.size() || !pages[glyph.page].pixels) return ink;
    const Page& page = pages[glyph.page];
    for (int y = glyph.y; y < glyph.y + glyph.height; ++y)
      for (int x = glyph.x; x < glyph.x + glyph.width; ++x)
        if (page.pixels.get()[(static_cast<size_t>(y) * page.width + x) * 4 + 3] > 64) {
          if (ink.top < 0) ink.top = y;
          ink.bottom = y;
        }
    return ink;
  }

  ember::FontDefinition definition;

 private:
  struct Page {
    std::shared_ptr<stbi_uc> pixels;
    int width = 0;
  };
  std::vector<Page> pages;
};

}  // namespace

// Every letter the stroke font writes has a glyph of its own in each raster
// font (never the "!" that stands in for unknown ones), inked and as wide and
// tall as a letter can sensibly be next to A and a.
TEST(ShippedRasterFonts, HaveAGlyphOfSensibleSizeForEveryLetterOfMoreLanguages) {
  // For each font the heights of the inked rows of A and a set the bounds: every letter needs its
  // own entry, an advance between 0.3 times a's and 2.5 times A's, and an ink height between 0.6
  // times a's and 1.7 times A's.
  for (const char* name : {"big", "default", "default_small"}) {
    SCOPED_TRACE(name);
    const ShippedRasterFont font(name);
    const ember::FontDefinition& table = font.definition;
    const float capital = static_cast<float>(font.ink(table.glyph('A')).height());
    const float small = static_cast<float>(font.ink(table.glyph('a')).height());
    // Stops this font if 'a' has 3 inked rows or fewer, since every lower height bound is scaled
    // from it.
    ASSERT_GT(small, 3);
    for (const char32_t code : letterCodes()) {
      SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<unsigned>(code));
      // Looked up in glyphs directly rather than through glyph(), so a letter without its own
      // entry fails here.
      const auto found = table.glyphs.find(static_cast<uint16_t>(code));
      ASSERT_NE(found, table.glyphs.end());
      const ember::FontGlyph& glyph = found->second;
      EXPECT_GT(glyph.advance, 0.3f * table.glyph('a').advance);
      EXPECT_LT(glyph.advance, 2.5f * table.glyph('A').advance);
      const float height = static_cast<float>(font.ink(glyph).height());
      EXPECT_GT(height, 0.6f * small);
      EXPECT_LT(height, 1.7f * capital);
    }
  }
}
