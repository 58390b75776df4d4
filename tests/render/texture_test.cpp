#include <gtest/gtest.h>

#include <fstream>

#include "gl_fixture.h"
#include "picture_files.h"
#include "render/data_path.h"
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
  std::vector<uint8_t> rgba(size_t(width) * height * 4, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
      bool corner = x < 4 && y < 4;
      p[corner ? 0 : 1] = 255;
      p[3] = 255;
    }
  return rgba;
}

uint32_t argbAt(const ember::Picture& picture, int x, int y) {
  const uint8_t* p = &picture.rgba[(size_t(y) * picture.width + x) * 4];
  return uint32_t(p[3]) << 24 | p[0] << 16 | p[1] << 8 | p[2];
}

}  // namespace

TEST(Picture, DecodesEachFormatTopRowFirst) {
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
  std::vector<uint8_t> wide(size_t(ember::maxPictureSide + 1) * 4, 255);
  std::vector<uint8_t> file = encodePicture("png", ember::maxPictureSide + 1, 1, wide);
  EXPECT_TRUE(ember::decodePicture(file.data(), file.size()).empty());
  file = encodePicture("png", ember::maxPictureSide, 1, wide);
  EXPECT_EQ(ember::decodePicture(file.data(), file.size()).width, ember::maxPictureSide);

  // GIF headers that claim 60000 x 60000 pixels, or 9000 x 9000 (each side
  // fine, too many pixels), are refused without allocating them.
  for (int side : {60000, 9000}) {
    std::vector<uint8_t> huge = gifHeaderOnly(side, side);
    EXPECT_TRUE(ember::decodeGifFirstFrame(huge.data(), huge.size()).empty()) << side;
  }

  std::vector<uint8_t> truncated = encodePicture("png", 16, 8, cornerPicture(16, 8));
  truncated.resize(truncated.size() / 2);
  const std::string garbage = "not a picture at all";
  EXPECT_TRUE(ember::decodePicture(truncated.data(), truncated.size()).empty());
  EXPECT_TRUE(ember::decodePicture(reinterpret_cast<const uint8_t*>(garbage.data()), garbage.size()).empty());
  EXPECT_TRUE(ember::decodePicture(nullptr, 0).empty());
}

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
  texture.loadFile("missing.png");  // a failed file load leaves it as it was
  EXPECT_EQ(texture.glTexture(), name);
  EXPECT_FALSE(texture.loadMemory(nullptr, 10));
  EXPECT_EQ(texture.glTexture(), name);

  ember::VelaTexture copy(texture);  // shares the GL texture
  EXPECT_EQ(copy.glTexture(), name);
  const uint8_t junk[] = {1, 2, 3, 4, 5};
  EXPECT_FALSE(texture.loadMemory(junk, sizeof junk));  // bad bytes: no texture
  EXPECT_EQ(texture.glTexture(), 0u);
  EXPECT_EQ(copy.glTexture(), name);

  std::vector<uint8_t> gif = twoFrameGif(0xFF0000, 0x00FF00);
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
  projection.set(0, 0, 32, 32);
  drawRect(0, 0, 16, 8, 0xFFFF0000);  // a red bar along the top-left
  target->endDraw();

  // Back on the back buffer, whose content was left alone.
  EXPECT_COLOUR(0xFF000000, pixel(2, 2));
  projection.set(0, 0, testDisplaySize, testDisplaySize);
  ember::bindTexture(target, 0);
  ember::setTextureMode(ember::TEXTURE_MODE_MODULATE, 0);
  ember::setBlendMode(ember::ALPHA);  // a target without alpha samples opaque
  ember::ScreenQuad quad;
  quad.draw(0xFFFFFFFF, 32, 32, 32, 32);
  EXPECT_COLOUR(0xFFFF0000, pixel(34, 34));
  EXPECT_COLOUR(0xFFFF0000, pixel(46, 38));
  EXPECT_COLOUR(0xFF000000, pixel(34, 60));
  EXPECT_COLOUR(0xFF000000, pixel(60, 34));
}
