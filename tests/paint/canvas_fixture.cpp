/*
 * Builds one headless GL output for the whole test program through a global gtest environment, and
 * gives each CanvasTest a display of that output, a cleared opaque black frame and reset render
 * states. The environment publishes the output through a file-level pointer, which each test's
 * SetUp checks before drawing. Pixel readers turn the RGBA bytes read from a render target or the
 * back buffer into ARGB words, which nearColour compares channel by channel.
 */
#include "canvas_fixture.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/platform.h"
#include "render/display.h"
#include "render/picture.h"
#include "render/render_states.h"

namespace {

platform::GlOutput* glOutput = nullptr;

class GlEnvironment : public ::testing::Environment {
 public:
  // create_directory_symlink throws if a "data" entry already exists in the working directory, so
  // the program must start where none is.
  void SetUp() override {
    // The shipped effects and textures, read where they lie.
    std::filesystem::create_directory_symlink(TAVRIN_DATA_DIR, "data");
    ASSERT_TRUE(platform::initialise(true));
    std::string error;
    output_ = platform::createHeadlessOutput(128, 72, error);
    ASSERT_NE(output_, nullptr) << error;
    glOutput = output_.get();
  }
  // The steps run in reverse order of SetUp: the display is released while the output it was made
  // on still exists, and the pointer is cleared before the output is freed.
  void TearDown() override {
    ember::releaseDisplay();
    glOutput = nullptr;
    output_.reset();
    platform::shutdown();
  }

 private:
  std::unique_ptr<platform::GlOutput> output_;
};

// Registering at static initialisation makes SetUp run once before the first test and TearDown
// once after the last; gtest owns and deletes the environment.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new GlEnvironment);

// Moves alpha to the top byte, then red, green and blue: bytes {0x11, 0x22, 0x33, 0xFF} give
// 0xFF112233.
uint32_t argb(const uint8_t* rgba) {
  return static_cast<uint32_t>(rgba[3]) << 24 | rgba[0] << 16 | rgba[1] << 8 | rgba[2];
}

}  // namespace

void CanvasTest::SetUp() {
  // Fails the test at once when the environment could not make an output.
  ASSERT_NE(glOutput, nullptr);
  resizeDisplay(128, 72);
  ember::beginFrame();
  ember::clearFrame(0xFF000000, -1);
  ember::resetRenderStates();
}

void CanvasTest::TearDown() {
  EXPECT_FALSE(platform::quitPosted()) << "a fatal error was reported";
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

void CanvasTest::resizeDisplay(int width, int height) {
  ASSERT_EQ(ember::createDisplay(*glOutput, width, height, 60), 0);
}

std::shared_ptr<ember::VelaTexture> CanvasTest::whiteBrush() {
  ember::Picture picture;
  picture.width = 4;
  picture.height = 4;
  picture.rgba.assign(4 * 4 * 4, 255);
  auto texture = std::make_shared<ember::VelaTexture>();
  texture->loadPicture(picture);
  return texture;
}

std::shared_ptr<Stroke> CanvasTest::makeStroke(const std::vector<glm::vec3>& points,
                                               uint32_t colour, float size) {
  auto stroke = std::make_shared<Stroke>(points.size());
  for (const glm::vec3& p : points) {
    StrokePoint point;
    point.x = p.x;
    point.y = p.y;
    point.z = p.z;
    point.colour = colour;
    point.size = size;
    stroke->appendPoint(point);
  }
  return stroke;
}

// The target is bound only for the read; the buffer holds width × height tightly packed RGBA
// pixels, each then packed into one ARGB word.
std::vector<uint32_t> CanvasTest::targetPixels(ember::RenderTarget& target) {
  const ember::TextureSize size = target.size();
  std::vector<uint8_t> rgba(static_cast<size_t>(size.width) * size.height * 4);
  target.beginDraw();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  target.endDraw();
  std::vector<uint32_t> pixels(static_cast<size_t>(size.width) * size.height);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = argb(&rgba[i * 4]);
  return pixels;
}

// No bounds check: x must be below the display width, and y below the display height.
uint32_t CanvasTest::screenPixel(int x, int y) {
  const std::vector<uint8_t> rgba = ember::readBackBuffer();
  return argb(&rgba[(static_cast<size_t>(y) * ember::displayWidth() + x) * 4]);
}

::testing::AssertionResult nearColour(uint32_t expected, uint32_t actual, int tolerance) {
  // Shifts 0, 8, 16 and 24 compare blue, green, red and alpha, stopping at the first channel out
  // of tolerance: 0xFF102030 against 0xFF102034 with tolerance 2 fails on blue, which is 4 off.
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = (expected >> shift) & 0xFF, b = (actual >> shift) & 0xFF;
    if (std::abs(a - b) > tolerance) {
      char text[64];
      std::snprintf(text, sizeof text, "expected 0x%08X, got 0x%08X", expected, actual);
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}
