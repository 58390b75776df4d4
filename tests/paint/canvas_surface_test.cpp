/*
 * Checks the canvas surface on the shared headless GL context: how its composite is letterboxed
 * and oriented on the back buffer, what a reduced render scale does to the picture, which render
 * scale suits each screen size, how the grain phases move the paper, and whether the effect files
 * compile and the noise passes behave. Each test draws through the surface or a shader, reads
 * pixels back with the fixture helpers, and judges them by colour thresholds and mean brightness
 * rather than exact values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>

#include "canvas_fixture.h"
#include "canvas_frame.h"
#include "net/kuler.h"
#include "paint/canvas_surface.h"
#include "paint/paint_canvas.h"
#include "paint/stroke_renderer.h"
#include "render/data_path.h"
#include "render/display.h"
#include "render/gl_shader.h"
#include "render/picture.h"
#include "render/render_states.h"
#include "render/screen_projection.h"
#include "render/screen_quad.h"

namespace {

// The surface is a member, so it is built in the test's constructor, before CanvasTest::SetUp
// makes the display.
class CanvasSurfaceTest : public CanvasTest {
 protected:
  CanvasSurface surface{ember::dataPath("textures/canvas4.jpg")};
};

// Ignores alpha; only the colour channels must be zero.
bool isBlack(uint32_t argb) { return (argb & 0xFFFFFF) == 0; }
// The paper: light and warm.
bool isPaper(uint32_t argb) {
  // R, G and B are read as in an ARGB word, so the alpha byte never takes part.
  const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  return r > 150 && g > 140 && b > 110 && r >= b;
}

double meanBrightness(const std::vector<uint32_t>& pixels) {
  // Averages R, G and B over every pixel, giving a value from 0 to 255; an empty list gives 0 / 0.
  double sum = 0;
  for (uint32_t p : pixels) sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
  return sum / (3.0 * pixels.size());
}

}  // namespace

TEST_F(CanvasSurfaceTest, CompositeIsLetterboxedToSixteenByNine) {
  // Sample points sit just either side of each edge: for 1280 × 1024 the 16:9 band is 1280 × 9 /
  // 16 = 720 rows tall, starting (1024 − 720) / 2 = 152 rows down, so rows 150 and 874 must be bar
  // while 154 and 869 must be paper.
  struct Case {
    int width, height;
    std::vector<glm::ivec2> bars, canvas;
  } cases[] = {
      {1920, 1080, {}, {{0, 0}, {1919, 1079}, {960, 540}}},
      // r = 0.703: the canvas covers rows 152 to 871.
      {1280, 1024, {{640, 150}, {640, 874}, {0, 0}}, {{640, 154}, {640, 869}, {2, 512}}},
      // a = 0.75: the canvas covers columns 320 to 2239.
      {2560, 1080, {{318, 540}, {2242, 540}, {0, 1079}}, {{322, 540}, {2237, 540}, {1280, 2}}},
  };
  for (const Case& c : cases) {
    resizeDisplay(c.width, c.height);
    surface.beginCanvas(ember::builtInPalette());
    surface.presentCanvas(false, 0);
    const std::vector<uint8_t> rgba = ember::readBackBuffer();
    // Reads a row-major back buffer pixel as 0xRRGGBB, dropping alpha.
    auto at = [&](glm::ivec2 p) {
      const uint8_t* q = &rgba[(static_cast<size_t>(p.y) * c.width + p.x) * 4];
      return static_cast<uint32_t>(q[0]) << 16 | q[1] << 8 | q[2];
    };
    for (glm::ivec2 p : c.bars)
      EXPECT_TRUE(isBlack(at(p))) << c.width << "x" << c.height << " at " << p.x << "," << p.y;
    for (glm::ivec2 p : c.canvas)
      EXPECT_TRUE(isPaper(at(p))) << c.width << "x" << c.height << " at " << p.x << "," << p.y;
  }
}

TEST_F(CanvasSurfaceTest, CompositeShowsTheCanvasTheRightWayUp) {
  // 1024 × 576 is exactly 16:9, so the composite fills the screen and screen fractions map
  // straight to pixels: 0.198 × 1024 ≈ 203, 0.259 × 576 ≈ 149.
  resizeDisplay(1024, 576);
  StrokeRenderer renderer;
  PaintCanvas canvas(2, 4);
  // A red dab where the camera puts the canvas's upper left quarter.
  auto stroke = makeStroke({{-1.5f, 0.6f, 3}, {-1.5f, 0.6f, 3}}, 0xFFFF0000, 0.1f);
  stroke->dabStep = 1;
  stroke->texture = whiteBrush();
  canvas.addStroke(stroke);
  Waypoint camera;
  camera.d = {0, 0, 1};
  camera.u = {0, 1, 0};

  paintCanvasFrame(surface, renderer, canvas, camera);

  // x = -1.5 / (2 * 3 tan(0.3925)) = -0.604 -> 0.198 across; y = 0.6 / (3
  // tan(0.3925)) = 0.483 -> 0.259 down.
  const uint32_t painted = screenPixel(203, 149);
  EXPECT_GT((painted >> 16) & 0xFF, 150u);
  EXPECT_LT((painted >> 8) & 0xFF, 80u);
  // The mirrored points must stay paper, so the picture is neither flipped left to right nor
  // upside down.
  EXPECT_TRUE(isPaper(screenPixel(1023 - 203, 149)));
  EXPECT_TRUE(isPaper(screenPixel(203, 575 - 149)));
}

// A canvas painted at a smaller scale shows the same picture, only softer:
// the dab lands where it lands at full scale, and nothing of a larger frame
// painted before it (here all red) bleeds in at its edges.
TEST_F(CanvasSurfaceTest, ASmallerRenderScaleShowsTheSamePictureAndNothingOfEarlierFrames) {
  // Each painted texel stretched over two pixels: the edge pixels' reads
  // fall between the last painted texel and the first unpainted one.
  constexpr int width = 1024, height = 576;
  resizeDisplay(width, height);
  StrokeRenderer renderer;
  Waypoint camera;
  camera.d = {0, 0, 1};
  camera.u = {0, 1, 0};
  // Each call paints a fresh canvas with only the given stroke, at the given scale, and returns
  // the back buffer.
  auto paintFrame = [&](float scale, const std::shared_ptr<Stroke>& stroke) {
    PaintCanvas canvas(1, 4);
    stroke->dabStep = 1;
    stroke->texture = whiteBrush();
    canvas.addStroke(stroke);
    surface.setRenderScale(scale);
    paintCanvasFrame(surface, renderer, canvas, camera);
    return ember::readBackBuffer();
  };
  auto blueCorner = [&] {
    return makeStroke({{-1.5f, 0.6f, 3}, {-1.5f, 0.6f, 3}}, 0xFF0000FF, 0.1f);
  };
  const std::vector<uint8_t> full = paintFrame(1.0f, blueCorner());
  // A red dab of size 4 fills this full-scale frame, so any red in the half-scale frame can only
  // be left over from it.
  paintFrame(1.0f, makeStroke({{0, 0, 3}, {0, 0, 3}}, 0xFFFF0000, 4.0f));
  const std::vector<uint8_t> half = paintFrame(0.5f, blueCorner());
  EXPECT_FLOAT_EQ(surface.renderScale(), 0.5f);

  // Byte i is red and i + 1 green; the uint8_t values promote to int, so paper, where green is
  // near red, gives small or negative differences.
  for (size_t i = 0; i < half.size(); i += 4)
    ASSERT_LT(half[i] - half[i + 1], 45) << "red left over at pixel " << i / 4;
  // The paper's weave is coarser at half scale, so pixels differ; the
  // picture, seen in blocks of 16 x 16, does not.
  double largest = 0;
  // 64 × 36 blocks of 16 × 16 pixels; the largest mean signed difference per channel between the
  // half and full frames must stay below 16 levels.
  for (int by = 0; by < height / 16; ++by) {
    for (int bx = 0; bx < width / 16; ++bx) {
      double sum = 0;
      for (int y = by * 16; y < by * 16 + 16; ++y)
        for (int x = bx * 16; x < bx * 16 + 16; ++x)
          for (int c = 0; c < 3; ++c) {
            const size_t i = (static_cast<size_t>(y) * width + x) * 4 + c;
            sum += half[i] - full[i];
          }
      largest = std::max(largest, std::abs(sum) / (16 * 16 * 3));
    }
  }
  EXPECT_LT(largest, 16.0);
  // The blue dab sits at the same spot as at full scale.
  const uint32_t dab = screenPixel(203, 149);
  EXPECT_GT(dab & 0xFF, 150u);
  EXPECT_LT((dab >> 16) & 0xFF, 80u);
  EXPECT_TRUE(isPaper(screenPixel(width - 1 - 203, 149)));
  // A scale below the smallest allowed is clamped to it.
  surface.setRenderScale(0.1f);
  EXPECT_FLOAT_EQ(surface.renderScale(), CanvasSurface::smallestRenderScale);
}

// Needs no GL context. The expected scales are the width of the 16:9 area divided by 1024, kept
// between 0.5 and 1: 960 / 1024 = 0.9375; 300 rows allow 300 × 16 / 9 ≈ 533.3 columns, 533.3 /
// 1024 ≈ 0.521; 320 × 180 and 0 × 0 stay at 0.5, and 1280 × 720 stays at 1.
TEST(CanvasSurface, TheMatchedRenderScaleGivesTheCanvasThePixelsTheScreenShowsItWith) {
  struct Case {
    uint32_t width, height;
    float scale;
  } cases[] = {
      {1920, 1080, 1.0f}, {1280, 720, 1.0f},  {960, 540, 0.9375f}, {640, 360, 0.625f},
      {320, 180, 0.5f},   {800, 300, 0.521f},  // the height limits the 16:9 area
      {0, 0, 0.5f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(CanvasSurface::matchedRenderScale(c.width, c.height), c.scale, 0.001f)
        << c.width << "x" << c.height;
}

TEST_F(CanvasSurfaceTest, GrainMovesWithThePhasesAndKeepsThePaper) {
  surface.beginCanvas(ember::builtInPalette());
  const std::vector<uint32_t> still = targetPixels(*surface.renderTarget());
  surface.noisePhase0 = 3.0f;
  surface.noisePhase1 = 2.0f;
  surface.beginCanvas(ember::builtInPalette());
  const std::vector<uint32_t> moved = targetPixels(*surface.renderTarget());

  size_t changed = 0;
  // Over a quarter of the pixels must change when only the phases differ.
  for (size_t i = 0; i < still.size(); ++i) changed += still[i] != moved[i];
  EXPECT_GT(changed, still.size() / 4);
  // Nothing is painted yet: alpha 0 all over.
  for (size_t i = 0; i < moved.size(); i += 997) ASSERT_EQ(moved[i] >> 24, 0u);

  // The grain may shift the paper but must keep its overall brightness, within 6 levels of the
  // source image.
  const ember::Picture paper = ember::readPictureFile(ember::dataPath("textures/canvas4.jpg"));
  std::vector<uint32_t> paperPixels(paper.rgba.size() / 4);
  for (size_t i = 0; i < paperPixels.size(); ++i)
    paperPixels[i] = paper.rgba[i * 4] << 16 | paper.rgba[i * 4 + 1] << 8 | paper.rgba[i * 4 + 2];
  EXPECT_NEAR(meanBrightness(moved), meanBrightness(paperPixels), 6.0);
}

TEST_F(CanvasSurfaceTest, EffectFilesCompileWithTheirTechniques) {
  struct Case {
    const char* file;
    const char* technique;
    int passes;
  } cases[] = {
      {"fx/canvas.fx", "Paint", 1},
      {"fx/canvas_noise.fx", nullptr, 1},
      {"fx/paint.fx", "PaintStrokePics", 1},
      {"fx/noise.fx", nullptr, 2},
  };
  for (const Case& c : cases) {
    ember::GlShader shader;
    shader.load(ember::dataPath(c.file));
    ASSERT_TRUE(shader.isLoaded()) << c.file;
    if (c.technique) {
      EXPECT_EQ(shader.setTechnique(c.technique), 0) << c.file;
    }
    // With no technique named, the file's default one is used; begin returns its pass count.
    EXPECT_EQ(shader.begin(), c.passes) << c.file;
  }
  // Reloading is checked only through the fixture's TearDown: no GL error and no fatal error
  // posted.
  surface.reloadEffects();
}

TEST_F(CanvasSurfaceTest, LoadingNoiseLightensThenDarkens) {
  ember::GlShader shader;
  shader.load(ember::dataPath("fx/noise.fx"));
  auto noise = std::make_shared<ember::VelaTexture>(ember::dataPath("textures/noise.jpg"));
  ember::ScreenQuad quad;
  ember::ScreenProjection projection;
  projection.set(0, 0, 1, 1);
  shader.setMatrix("g_worldViewProjection", ember::currentTransform(ember::TRANSFORM_PROJECTION));
  shader.setTexture("g_inputNoiseTexture", noise);
  shader.setFloat("g_noisePhase0", 0.4f);
  shader.setFloat("g_noisePhase1", 1.3f);
  glm::dvec2 means;
  // Pass 0 draws a grey quad over black with screen blending; pass 1 draws a white quad over white
  // with subtractive blending.
  for (int pass = 0; pass < 2; ++pass) {
    ember::clearFrame(pass == 0 ? 0xFF000000 : 0xFFFFFFFF, 0);
    ember::setBlendMode(pass == 0 ? ember::SCREEN : ember::SUBTRACTIVE);
    shader.begin();
    shader.beginPass(pass);
    if (pass == 0) quad.draw(0xFF333333, 0, 0, 1, 1);
    else quad.draw(0xFFFFFFFF, 0, 0, 1, 1, 0, 1, 1, 0);
    shader.endPass();
    shader.end();
    std::vector<uint32_t> pixels;
    // Every third pixel in each direction: 43 columns by 24 rows, 1032 samples.
    for (int y = 0; y < 72; y += 3)
      for (int x = 0; x < 128; x += 3) pixels.push_back(screenPixel(x, y));
    means[pass] = meanBrightness(pixels);
  }
  EXPECT_GT(means[0], 5.0);    // a veil over black
  EXPECT_LT(means[0], 60.0);
  EXPECT_LT(means[1], 250.0);  // shade over white
  EXPECT_GT(means[1], 150.0);
}
