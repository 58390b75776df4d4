// Draws one picture with every piece of the render core: text in the three
// shipped fonts, arcs, a textured quad and a render target. With
// TAVRIN_RENDER_PREVIEW=FILE.png in the environment the picture is kept:
//   TAVRIN_RENDER_PREVIEW=/tmp/render.png build-render/render_tests --gtest_filter='Preview*'
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "gl_fixture.h"
#include "picture_files.h"
#include "render/arc.h"
#include "render/font_writer.h"
#include "render/render_target.h"
#include "render/screen_projection.h"
#include "render/screen_quad.h"
#include "render/vela_texture.h"

namespace {

// Preview recreates the display at this size and restores 64 x 64 afterwards.
constexpr int width = 640, height = 360;

// A PNG of soft colour bands with a white frame, decoded like any picture.
std::shared_ptr<ember::VelaTexture> bandTexture() {
  const int size = 64;
  std::vector<uint8_t> rgba(size * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      uint8_t* p = &rgba[(y * size + x) * 4];
      bool frame = x < 3 || y < 3 || x >= size - 3 || y >= size - 3;
      // Red follows a sine of x, green rises by 4 per row and blue falls by 4 per column, which
      // stays within 0..255 for 64 pixels (4 x 63 = 252); the 3-pixel border is white.
      p[0] = frame ? 255 : uint8_t(128 + 127 * std::sin(x * 0.2));
      p[1] = frame ? 255 : uint8_t(4 * y);
      p[2] = frame ? 255 : uint8_t(255 - 4 * x);
      p[3] = 255;
    }
  // Encoded to PNG and loaded from memory, so the texture goes through the ordinary decoder.
  std::vector<uint8_t> png = encodePicture("png", size, size, rgba);
  auto texture = std::make_shared<ember::VelaTexture>();
  texture->loadMemory(png.data(), png.size());
  return texture;
}

void drawRing(float x, float y, float inner, float outer, int count, uint32_t colour) {
  // Alpha blending with no texture bound, so the arcs show only their vertex colours.
  ember::setBlendMode(ember::ALPHA);
  ember::bindTexture(nullptr, 0);
  for (int i = 0; i < count; ++i) {
    ember::graphics::Arc arc(400);
    arc.centreX = x;
    arc.centreY = y;
    arc.radiusA = inner;
    // Every third segment's outer edge steps out by 6: offsets 0, 6 and 12 in turn.
    arc.radiusB = outer + 6 * (i % 3);
    // The mask keeps the colour's RGB and cuts alpha to at most 0x40, so each arc fades toward its
    // inner radius.
    arc.colourA = colour & 0x40FFFFFF;
    arc.colourB = colour;
    float start = i * 360.0f / count;
    // Each segment spans 360 / count degrees less a 6-degree gap: with 10 segments, 36 - 6 = 30.
    arc.setAngles(start, start + 360.0f / count - 6);
    arc.draw();
  }
}

std::shared_ptr<ember::FontWriter> shippedFont(const char* name) {
  auto font = std::make_shared<ember::FontWriter>();
  font->load(std::string(TAVRIN_DATA_DIR "/fonts/") + name + ".tab");
  return font;
}

}  // namespace

class Preview : public ::testing::Test {
 protected:
  void SetUp() override {
    // TearDown restores 64 x 64 so later RenderTest cases still get the display size they assume.
    ASSERT_EQ(ember::createDisplay(*ember::device(), width, height, 60), 0);
  }
  void TearDown() override {
    ember::createDisplay(*ember::device(), testDisplaySize, testDisplaySize, 60);
  }
};

TEST_F(Preview, TextArcsATexturedQuadAndARenderTargetMakeOnePicture) {
  auto big = shippedFont("big");
  auto normal = shippedFont("default");
  auto small = shippedFont("default_small");
  ASSERT_EQ(big->definition().lineHeight, 57);

  // The render target: a ring and a caption on grey.
  auto target = std::make_shared<ember::RenderTarget>(256, 128, false);
  // The target is drawn before beginFrame, with its own reset, clear and a projection sized to 256
  // x 128.
  target->beginDraw();
  ember::resetRenderStates();
  ember::clearFrame(0xFF303840, 0);
  ember::ScreenProjection projection;
  projection.set(0, 0, 256, 128);
  drawRing(64, 64, 30, 50, 10, 0xFFFFC040);
  small->drawText("in a target", 130, 64, 1, ember::ALIGN_LEFT | ember::ALIGN_MIDDLE,
                  0xFFFFFFFF);
  target->endDraw();

  ember::beginFrame();
  ember::clearFrame(0xFF101830, -1);
  ember::resetRenderStates();
  // The same projection object is set back to the window's size.
  projection.set(0, 0, width, height);
  big->drawText("Tavrin News", width / 2.0f, 70, 1, ember::ALIGN_CENTRE | ember::ALIGN_BOTTOM,
                0xFFFFFFFF);
  normal->drawText("Default font: Zürich, café, “quotes” – 100 €…", 20, 90, 1,
                   ember::ALIGN_LEFT | ember::ALIGN_TOP, 0xFFE0E0FF);
  small->drawText("default_small: The quick brown fox jumps over the lazy dog 0123456789", 20,
                  125, 1, ember::ALIGN_LEFT | ember::ALIGN_TOP, 0xFFB0FFB0);

  drawRing(100, 250, 50, 80, 24, 0xFF40A0FF);

  ember::ScreenQuad quad;
  // Modulate with a white vertex colour shows the texture's own colours.
  ember::setTextureMode(ember::TEXTURE_MODE_MODULATE, 0);
  ember::setBlendMode(ember::ALPHA);
  ember::bindTexture(bandTexture(), 0);
  quad.draw(0xFFFFFFFF, 210, 170, 128, 128);
  // The render target is bound like any texture.
  ember::bindTexture(target, 0);
  quad.draw(0xFFFFFFFF, 360, 170, 256, 128);
  small->drawText("textured quad", 274, 300, 1, ember::ALIGN_CENTRE | ember::ALIGN_TOP, 0xFFFFFFFF);
  small->drawText("render target", 488, 300, 1, ember::ALIGN_CENTRE | ember::ALIGN_TOP, 0xFFFFFFFF);
  ASSERT_EQ(ember::endFrame(), 0);

  // Read after endFrame; the at() lambda keeps RGB only, so the checks ignore alpha.
  std::vector<uint8_t> pixels = ember::readBackBuffer();
  auto at = [&](int x, int y) {
    const uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
    return uint32_t(p[0]) << 16 | p[1] << 8 | p[2];
  };
  int lit = 0;  // the big title is white on dark blue
  // Counts pure white pixels on row 45 across the title's span.
  for (int x = 200; x < 440; ++x) lit += at(x, 45) == 0xFFFFFF;
  EXPECT_GT(lit, 10);
  // 2 pixels into the 128-pixel quad at (210,170); the 64-texel picture is scaled by 2, so the
  // 3-texel white border covers 6 pixels.
  EXPECT_EQ(at(212, 172), 0xFFFFFFu);  // the texture's frame at the quad's top-left
  // Target pixel (5,5) at 1:1 scale lies about 83 pixels from the ring's centre (64,64), beyond
  // its largest outer radius of 62, so it shows the grey clear colour.
  EXPECT_EQ(at(365, 175), 0x303840u);  // the target's background, top-left
  // 65 below the ring's centre lies between the inner radius 50 and the outer radius 80.
  EXPECT_NE(at(100, 250 + 65), 0x101830u);  // the ring below its centre

  // The picture is written only when the variable is set; without it the test still passes.
  if (const char* file = std::getenv("TAVRIN_RENDER_PREVIEW")) {
    ASSERT_TRUE(ember::writeScreenshot(file));
  }
}
