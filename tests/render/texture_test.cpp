/*
 * Tests picture decoding, the JPEG table check run before decoding, data-path helpers, and
 * textures and render targets drawn through GL. The Picture and DataPath tests are plain tests
 * that only decode bytes or build strings. The TEST_F ones draw with the RenderTest fixture and
 * read pixels back from the display. Pictures are built as RGBA bytes with the top row first, then
 * encoded into each format with encodePicture, so that every decoder faces known content.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "gl_fixture.h"
#include "picture_files.h"
#include "render/data_path.h"
#include "render/jpeg_huffman_check.h"
#include "render/picture.h"
#include "render/render_target.h"
#include "render/screen_projection.h"
#include "render/screen_quad.h"
#include "render/vela_texture.h"
#include "support/temp_dir.h"

using TextureTest = RenderTest;

namespace {

// A width x height picture, red in its top-left block of 4 x 4 pixels and
// green elsewhere.
std::vector<uint8_t> cornerPicture(int width, int height) {
  // The buffer is zero-filled, so blue stays 0 and only the red or green byte and alpha are set
  // below.
  std::vector<uint8_t> rgba(size_t(width) * height * 4, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Rows are stored top first at 4 bytes per pixel. For example, pixel (5, 2) of a 16-wide
      // picture starts at byte (2 * 16 + 5) * 4 = 148.
      uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
      bool corner = x < 4 && y < 4;
      // Byte 0 is red and byte 1 is green, so the 4 x 4 corner is pure red and the rest pure
      // green, both opaque.
      p[corner ? 0 : 1] = 255;
      p[3] = 255;
    }
  return rgba;
}

uint32_t argbAt(const ember::Picture& picture, int x, int y) {
  const uint8_t* p = &picture.rgba[(size_t(y) * picture.width + x) * 4];
  // Repacks the RGBA bytes into 0xAARRGGBB to match the colour constants. The opaque red bytes
  // 255, 0, 0, 255 give 0xFFFF0000.
  return uint32_t(p[3]) << 24 | p[0] << 16 | p[1] << 8 | p[2];
}

}  // namespace

TEST(Picture, DecodesEachFormatTopRowFirst) {
  // JPEG is lossy, so colours are compared within a tolerance of 40. (0, 0) lies in the red corner
  // on the top row, so a picture stored bottom row first would fail there. (12, 7) is green on the
  // bottom row.
  for (const char* format : {"png", "tga", "jpg", "bmp"}) {
    std::vector<uint8_t> file = encodePicture(format, 16, 8, cornerPicture(16, 8));
    ember::Picture picture = ember::decodePicture(file.data(), file.size());
    ASSERT_FALSE(picture.empty()) << format;
    EXPECT_EQ(picture.width, 16);
    EXPECT_EQ(picture.height, 8);
    EXPECT_TRUE(nearColour(0xFFFF0000, argbAt(picture, 0, 0), 40)) << format;
    EXPECT_TRUE(nearColour(0xFF00FF00, argbAt(picture, 12, 7), 40)) << format;
  }
}

TEST(Picture, AnAnimatedGifGivesItsFirstFrame) {
  // The two frames have different colours, so finding the first colour at (1, 1) shows that the
  // first frame was taken.
  std::vector<uint8_t> gif = twoFrameGif(0x3060C0, 0xFFFFFF);
  ember::Picture picture = ember::decodeGifFirstFrame(gif.data(), gif.size());
  ASSERT_FALSE(picture.empty());
  EXPECT_EQ(picture.width, 2);
  EXPECT_EQ(argbAt(picture, 1, 1), 0xFF3060C0u);
  // GIF bytes are not taken by the general path, nor other bytes by the GIF one.
  EXPECT_TRUE(ember::decodePicture(gif.data(), gif.size()).empty());
  std::vector<uint8_t> png = encodePicture("png", 2, 2, cornerPicture(2, 2));
  EXPECT_TRUE(ember::decodeGifFirstFrame(png.data(), png.size()).empty());
}

TEST(Picture, PicturesLargerThanTheLimitAndBrokenBytesAreRefused) {
  // The limit is inclusive. One row of maxPictureSide + 1 pixels is refused, while exactly
  // maxPictureSide decodes to that width.
  std::vector<uint8_t> wide(size_t(ember::maxPictureSide + 1) * 4, 255);
  std::vector<uint8_t> file = encodePicture("png", ember::maxPictureSide + 1, 1, wide);
  EXPECT_TRUE(ember::decodePicture(file.data(), file.size()).empty());
  file = encodePicture("png", ember::maxPictureSide, 1, wide);
  EXPECT_EQ(ember::decodePicture(file.data(), file.size()).width, ember::maxPictureSide);

  // GIF headers that claim 60000 x 60000 pixels, or 9000 x 9000 (each side
  // fine, too many pixels), are refused without allocating them.
  for (int side : {60000, 9000}) {
    // For 9000 the pixel count is 81,000,000, or 324,000,000 RGBA bytes, which is refused on the
    // total even though each side passes.
    std::vector<uint8_t> huge = gifHeaderOnly(side, side);
    EXPECT_TRUE(ember::decodeGifFirstFrame(huge.data(), huge.size()).empty()) << side;
  }

  std::vector<uint8_t> truncated = encodePicture("png", 16, 8, cornerPicture(16, 8));
  // Half of the file keeps its header but loses the pixel data, and that must still give an empty
  // picture.
  truncated.resize(truncated.size() / 2);
  const std::string garbage = "not a picture at all";
  EXPECT_TRUE(ember::decodePicture(truncated.data(), truncated.size()).empty());
  EXPECT_TRUE(ember::decodePicture(reinterpret_cast<const uint8_t*>(garbage.data()), garbage.size()).empty());
  // A null pointer with size 0 gives an empty picture.
  EXPECT_TRUE(ember::decodePicture(nullptr, 0).empty());
}

TEST(Picture, TheVisibleAreaIsWhereAlphaIsWithATexelToSpareForFiltering) {
  // 16 x 8 pixels with alpha in the block from (x0, y0) to (x1, y1).
  const auto area = [](int x0, int y0, int x1, int y1) {
    // Alpha starts at 0 everywhere. Any nonzero alpha, even 1, marks a pixel as visible.
    ember::Picture picture{16, 8, std::vector<uint8_t>(16 * 8 * 4, 0)};
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) picture.rgba[(y * 16 + x) * 4 + 3] = 1;
    return ember::visibleArea(picture);
  };
  struct Case {
    const char* what;
    ember::UvRect area;
    float u0, v0, u1, v1;
  };
  // Example for "middle": x from 5 to 9 gives u0 = (5 - 1/2 - 1) / 16 = 3.5/16 and u1 = (9 + 3/2 +
  // 1) / 16 = 11.5/16. Once a bound falls below 0 or above 1, as with x0 = 0 or y1 = 7, that axis
  // becomes the full 0 to 1. An area with no alpha or no pixels is also the full rectangle.
  const Case cases[] = {
      // Samples reach texel x from (x - 1/2) / 16 to (x + 3/2) / 16; one
      // texel more on each side.
      {"middle", area(5, 3, 9, 4), 3.5f / 16, 1.5f / 8, 11.5f / 16, 6.5f / 8},
      {"one texel", area(7, 2, 7, 2), 5.5f / 16, 0.5f / 8, 9.5f / 16, 4.5f / 8},
      // Wrapping brings an edge's texels in from the other side.
      {"left edge", area(0, 3, 4, 4), 0, 1.5f / 8, 1, 6.5f / 8},
      {"bottom edge", area(5, 3, 9, 7), 3.5f / 16, 0, 11.5f / 16, 1},
      {"near an edge", area(1, 1, 14, 6), 0, 0, 1, 1},
      {"no alpha anywhere", area(1, 1, 0, 0), 0, 0, 1, 1},
      {"empty picture", ember::visibleArea({}), 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(c.area.u0, c.u0) << c.what;
    EXPECT_FLOAT_EQ(c.area.v0, c.v0) << c.what;
    EXPECT_FLOAT_EQ(c.area.u1, c.u1) << c.what;
    EXPECT_FLOAT_EQ(c.area.v1, c.v1) << c.what;
  }
}

TEST(Picture, JpegHuffmanTablesOfMoreThan256CodesAreRefusedBeforeDecoding) {
  using Bytes = std::vector<uint8_t>;
  // Concatenates byte runs into one file.
  const auto join = [](std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  // A table segment: class and slot, 16 code counts, the codes' values.
  const auto tables = [](std::initializer_list<std::pair<uint8_t, Bytes>> list, int extraLength = 0) {
    // The segment starts with its two marker bytes and two length bytes, which are filled in at
    // the end.
    Bytes segment = {0xFF, 0xC4, 0, 0};
    for (const auto& [slot, counts] : list) {
      segment.push_back(slot);
      int codes = 0;
      for (size_t i = 0; i < 16; ++i) {
        const uint8_t count = i < counts.size() ? counts[i] : 0;
        segment.push_back(count);
        codes += count;
      }
      // Each counted code gets one zero value byte, so the table's size grows with the number of
      // codes it declares.
      segment.resize(segment.size() + static_cast<size_t>(codes), 0);
    }
    // The length counts everything after the two marker bytes, including the length field itself.
    // For counts {1, 255}: 4 + 1 + 16 + 256 = 277 bytes, so the length is 275. extraLength lets a
    // case declare a length that differs from the bytes.
    const size_t length = segment.size() - 2 + static_cast<size_t>(extraLength);
    segment[2] = static_cast<uint8_t>(length >> 8);
    segment[3] = static_cast<uint8_t>(length);
    return segment;
  };
  const Bytes start = {0xFF, 0xD8};
  const Bytes comment = {0xFF, 0xFE, 0x00, 0x04, 'h', 'i'};
  // A scan header, then entropy-coded bytes with a stuffed 0xFF and a restart.
  const Bytes scan = {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00,
                      0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56};
  // 2 + 255 = 257 codes, one more than fits.
  const Bytes tooMany = tables({{0x00, {2, 255}}});

  // Refused tables are found after padding, between scans and behind leading fill bytes. The
  // second table of a segment counts as well: 200 + 100 = 300 codes. Tables inside a comment,
  // after the end marker or in a file without the start marker pass.
  const struct {
    const char* what;
    Bytes file;
    bool fits;
  } cases[] = {
      {"the smallest file the fuzzer found", {0xFF, 0xD8, 0xFF, 0xC4, 0xD9, 0xD9, 0x00, 0xC2, 0xD9}, false},
      {"256 codes", join({start, tables({{0x00, {1, 255}}})}), true},
      {"257 codes", join({start, tooMany}), false},
      {"the second table of a segment", join({start, tables({{0x00, {1}}, {0x11, {200, 100}}})}), false},
      {"a segment length shorter than the table", join({start, tables({{0x00, {2, 255}}}, -270)}), false},
      {"behind padding after a segment", join({start, comment, {0x00, 0x42}, tooMany}), false},
      {"between scans", join({start, tables({{0x00, {1}}}), scan, tooMany}), false},
      {"fill bytes before the start marker", join({{0xFF, 0xFF}, start, tooMany}), false},
      {"inside a comment, which is skipped", join({start, {0xFF, 0xFE, 0x00, 0x0A, 0xFF, 0xC4, 0x00, 0x13, 0x00, 0xFF, 0xFF, 0xFF}}), true},
      {"after the end marker", join({start, {0xFF, 0xD9}, tooMany}), true},
      {"not a JPEG", join({{'G', 'I', 'F'}, tooMany}), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ember::jpegHuffmanTablesFit(c.file.data(), c.file.size()), c.fits) << c.what;
    // Every refused file must also decode to nothing, which shows that decodePicture applies the
    // same check.
    if (!c.fits) {
      EXPECT_TRUE(ember::decodePicture(c.file.data(), c.file.size()).empty()) << c.what;
    }
  }
  // Real pictures pass.
  const std::vector<uint8_t> jpeg = encodePicture("jpg", 16, 8, cornerPicture(16, 8));
  // An encoder's real output passes, so the check does not refuse ordinary JPEG files.
  EXPECT_TRUE(ember::jpegHuffmanTablesFit(jpeg.data(), jpeg.size()));
}

// dataPath puts names under data/ and adds the extension when one is given. texturePath always
// adds .tga. directoryOf cuts at the last '/' or '\\', whichever comes later, and gives an empty
// string when there is neither.
TEST(DataPath, NamesFilesUnderDataAndCutsAtTheLastSeparator) {
  EXPECT_EQ(ember::dataPath("parts", "xml"), "data/parts.xml");
  EXPECT_EQ(ember::dataPath("cache"), "data/cache");
  EXPECT_EQ(ember::texturePath("brush"), "data/brush.tga");
  EXPECT_EQ(ember::directoryOf("file.tga"), "");
  EXPECT_EQ(ember::directoryOf("a\\b/c\\d.tga"), "a\\b/c");
  EXPECT_EQ(ember::directoryOf("a/b\\c/d.tga"), "a/b\\c");
  TempDir dir;
  dir.write("here.txt", "x");
  EXPECT_TRUE(ember::fileExists("here.txt"));
  EXPECT_FALSE(ember::fileExists("missing.txt"));
}

TEST_F(TextureTest, LoadingKeepsOrEmptiesTheTextureAsDocumented) {
  TempDir dir;
  std::vector<uint8_t> png = encodePicture("png", 16, 8, cornerPicture(16, 8));
  dir.write("corner.png", std::string(png.begin(), png.end()));
  ember::VelaTexture texture("corner.png");
  EXPECT_EQ(texture.size().width, 16u);
  EXPECT_EQ(texture.size().height, 8u);
  unsigned name = texture.glTexture();
  // A failed file load keeps the old GL texture, and so does loadMemory with a null pointer, which
  // returns false. Bad bytes below, by contrast, empty the texture.
  texture.loadFile("missing.png");  // a failed file load leaves it as it was
  EXPECT_EQ(texture.glTexture(), name);
  EXPECT_FALSE(texture.loadMemory(nullptr, 10));
  EXPECT_EQ(texture.glTexture(), name);

  // The copy keeps the GL texture name after the original is emptied, so emptying one does not
  // take the texture from the other.
  ember::VelaTexture copy(texture);  // shares the GL texture
  EXPECT_EQ(copy.glTexture(), name);
  const uint8_t junk[] = {1, 2, 3, 4, 5};
  EXPECT_FALSE(texture.loadMemory(junk, sizeof junk));  // bad bytes: no texture
  EXPECT_EQ(texture.glTexture(), 0u);
  EXPECT_EQ(copy.glTexture(), name);

  std::vector<uint8_t> gif = twoFrameGif(0xFF0000, 0x00FF00);
  // loadMemory also accepts GIF bytes, giving the 2-pixel-wide first frame, and it recovers the
  // emptied texture.
  EXPECT_TRUE(texture.loadMemory(gif.data(), gif.size()));
  EXPECT_EQ(texture.size().width, 2u);
}

TEST_F(TextureTest, AQuadPutsTheTexturesTopLeftTexelAtItsPosition) {
  ember::Picture picture;
  picture.width = picture.height = 16;
  picture.rgba = cornerPicture(16, 16);
  auto texture = std::make_shared<ember::VelaTexture>();
  ASSERT_TRUE(texture->loadPicture(picture));
  ember::bindTexture(texture, 0);
  ember::setTextureMode(ember::TEXTURE_MODE_TEXTURE, 0);
  ember::ScreenQuad quad;
  // The 16 x 16 quad at (10, 20) shows the red corner on pixels 10 to 13 and 20 to 23. Pixels 14
  // and 24 are green, and pixels 9 and 19 lie outside the quad on the black background.
  quad.draw(0xFFFFFFFF, 10, 20, 16, 16);
  EXPECT_COLOUR(0xFFFF0000, pixel(10, 20));
  EXPECT_COLOUR(0xFFFF0000, pixel(13, 23));
  EXPECT_COLOUR(0xFF00FF00, pixel(14, 20));
  EXPECT_COLOUR(0xFF00FF00, pixel(10, 24));
  EXPECT_COLOUR(0xFF000000, pixel(9, 20));
  EXPECT_COLOUR(0xFF000000, pixel(10, 19));
}

TEST_F(TextureTest, ARenderTargetIsDrawnIntoAndShownTheRightWayUp) {
  auto target = std::make_shared<ember::RenderTarget>(32, 32, false);
  ASSERT_NE(target->glTexture(), 0u);
  target->beginDraw();
  ember::clearFrame(0xFF000000, 0);
  ember::ScreenProjection projection;
  // Between beginDraw and endDraw the projection maps coordinates onto the 32 x 32 target, so the
  // bar covers target pixels 0 to 15 by 0 to 7.
  projection.set(0, 0, 32, 32);
  drawRect(0, 0, 16, 8, 0xFFFF0000);  // a red bar along the top-left
  target->endDraw();

  // Back on the back buffer, whose content was left alone.
  EXPECT_COLOUR(0xFF000000, pixel(2, 2));
  // The projection is set back to the display size before drawing the target on the back buffer.
  projection.set(0, 0, testDisplaySize, testDisplaySize);
  ember::bindTexture(target, 0);
  ember::setTextureMode(ember::TEXTURE_MODE_MODULATE, 0);
  ember::setBlendMode(ember::ALPHA);  // a target without alpha samples opaque
  ember::ScreenQuad quad;
  quad.draw(0xFFFFFFFF, 32, 32, 32, 32);
  // Drawn 1:1 at (32, 32), the bar covers screen pixels 32 to 47 by 32 to 39. Red at (46, 38) and
  // black at (34, 60) show that the target is not flipped vertically.
  EXPECT_COLOUR(0xFFFF0000, pixel(34, 34));
  EXPECT_COLOUR(0xFFFF0000, pixel(46, 38));
  EXPECT_COLOUR(0xFF000000, pixel(34, 60));
  EXPECT_COLOUR(0xFF000000, pixel(60, 34));
}
