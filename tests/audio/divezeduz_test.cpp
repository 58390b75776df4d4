// The spectrum arcs, built from part definitions and drawn on a real headless
// display of the canvas's 2:1 shape, read back pixel by pixel.
#include "audio/divezeduz.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "audio/sound_system.h"
#include "net/kuler.h"
#include "platform/platform.h"
#include "platform/show_clock.h"
#include "render/display.h"
#include "render/render_states.h"
#include "support/headless_display.h"
#include "support/temp_dir.h"
#include "timeline/frame_clock.h"
#include "timeline/part_manager.h"
#include "timeline/show_context.h"
#include "timeline/waypoint.h"

namespace {

constexpr int width = 512;
constexpr int height = 256;

[[maybe_unused]] ::testing::Environment* const display = addHeadlessDisplay(width, height);

// The palette feed's answer as the show receives it.
std::shared_ptr<ember::rss::Channel> theme(const std::string& hexColours) {
  auto channel = std::make_shared<ember::rss::Channel>();
  auto item = std::make_shared<ember::rss::Item>();
  item->value("description") = "Hex: " + hexColours;
  channel->items.push_back(item);
  return channel;
}

// A camera at `position` looking straight down at the floor, +z up in the
// picture.
Waypoint lookingDownFrom(glm::vec3 position) {
  Waypoint camera;
  camera.p = position;
  camera.d = {0, -1, 0};
  camera.u = {0, 0, 1};
  return camera;
}

struct Rgb {
  int r, g, b;
};

// The box around every pixel that is not black.
struct LitBox {
  int left = width, top = height, right = -1, bottom = -1;
  float centreX() const { return (left + right + 1) / 2.0f; }
  float centreY() const { return (top + bottom + 1) / 2.0f; }
  float halfWidth() const { return (right + 1 - left) / 2.0f; }
  float halfHeight() const { return (bottom + 1 - top) / 2.0f; }
};

class DivezeduzTest : public ::testing::Test {
 protected:
  void SetUp() override {
    camera = lookingDownFrom({0, 3, 0});
    context.clock = &clock;
    context.camera = &camera;
    context.set(&sound);
    newShow();
  }
  void TearDown() override { manager.reset(); }

  // A part manager of its own, whose builder makes a fresh shared layer.
  void newShow() {
    manager.reset();
    manager = std::make_unique<PartManager>(
        LayerRegistry{{"divezeduz", std::make_shared<DivezeduzBuilder>(context)}}, &context);
  }

  // Loads a part definitions file; returns the show's one layer.
  Divezeduz* load(const std::string& parts) {
    dir.write("data/parts.xml", "<parts>" + parts + "</parts>");
    manager->load("data/parts.xml");
    return context.find<Divezeduz>();
  }
  Divezeduz* loadLayer(const std::string& values) {
    return load("<part><layer type=\"divezeduz\">" + values + "</layer></part>");
  }

  // Makes band 0 read `bass` (the other bands are 0).
  void setBass(float bass) {
    auto music = std::make_shared<ember::audio::SoundFx>();
    music->spectrum = std::make_unique<float[]>(64);
    music->spectrumSize = 64;
    music->spectrum[0] = bass;
    sound.spectrum().setSource(music);
  }

  // One frame of the show: the clock moves on by 17 ms, the arcs are drawn
  // on a cleared back buffer, and the picture is read back.
  void drawFrame(Divezeduz& arcs) {
    showClock.advance(17);
    clock.tick();
    ember::beginFrame();
    ember::clearFrame(0xFF000000, -1);
    arcs.drawArcs();
    pixels = ember::readBackBuffer();
    ember::endFrame();
  }

  Rgb pixel(int x, int y) const {
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  LitBox litBox() const {
    LitBox box;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        Rgb c = pixel(x, y);
        if (std::max({c.r, c.g, c.b}) <= 16) continue;
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
    return box;
  }

  TempDir dir;  // no data/textures: the arcs are drawn untextured
  platform::ShowClock showClock = platform::ShowClock::virtualAt();
  FrameClock clock{showClock};
  Waypoint camera;
  ember::audio::SoundSystem sound{ember::audio::SoundSystem::Playback::Offline, showClock};
  ember::Kuler palette;  // the show's, once a test gives it to the context
  ShowContext context;
  std::unique_ptr<PartManager> manager;
  std::vector<uint8_t> pixels;
};

TEST_F(DivezeduzTest, BuildsItsSegmentsFromTheFirstElement) {
  struct Case {
    std::string values;
    int32_t count;
    float step;
    uint32_t seed;  // (step truncated + 3) & 0x7FFF
    float speed, specm, specp;
  };
  const Case cases[] = {
      {"", 20, 18.0f, 21, 4.0f, 1.0f, 3.0f},
      {"<arcs>20</arcs><speed>0.5</speed><specm>2</specm><specp>1.5</specp>", 20, 18.0f, 21,
       0.5f, 2.0f, 1.5f},
      {"<arcs>7</arcs>", 7, 360.0f / 7, 54, 4.0f, 1.0f, 3.0f},
      {"<arcs>0</arcs>", 0, 0, 0, 4.0f, 1.0f, 3.0f},
      {"<arcs>-4</arcs>", 0, 0, 0, 4.0f, 1.0f, 3.0f},
      // Beyond one segment per degree a count only costs memory: kept at 360.
      {"<arcs>2000000000</arcs>", 360, 1.0f, 4, 4.0f, 1.0f, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values);
    Divezeduz* layer = loadLayer(c.values);
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->speed(), c.speed);
    EXPECT_FLOAT_EQ(layer->specm(), c.specm);
    EXPECT_FLOAT_EQ(layer->specp(), c.specp);
    ASSERT_EQ(layer->arcs().size(), static_cast<size_t>(c.count));
    uint32_t seed = c.seed;
    float end = 0;
    for (const auto& arc : layer->arcs()) {
      EXPECT_EQ(arc->baseStart, end);  // each segment starts where the last ended
      EXPECT_NEAR(arc->baseEnd - arc->baseStart, c.step, 1e-3);
      EXPECT_EQ(arc->startAngle(), arc->baseStart);
      EXPECT_EQ(arc->endAngle(), arc->baseEnd);
      // Of each pair of draws only the second sets the direction.
      seed = seed * 22695477u + 1u;
      seed = seed * 22695477u + 1u;
      const float r = static_cast<float>((seed >> 16) & 0x7FFF);
      EXPECT_FLOAT_EQ(arc->direction, r / 32767.0f * 0.8f + 0.2f);
      EXPECT_GE(arc->direction, 0.2f);
      EXPECT_LE(arc->direction, 1.0f);
      EXPECT_EQ(arc->rate, 0.01f);
      EXPECT_EQ(arc->radius, 0.0f);
      end = arc->baseEnd;
    }
    if (c.count > 0) {
      EXPECT_NEAR(end, 360.0f, 1e-2);
    }
    newShow();
  }
}

TEST_F(DivezeduzTest, OnlyTheFirstElementWithSegmentsConfiguresTheSharedLayer) {
  Divezeduz* layer = load(R"(
    <part id="a"><length>5000</length>
      <layer type="divezeduz"><startTime>100</startTime><arcs>0</arcs></layer></part>
    <part id="b"><length>6000</length>
      <layer type="divezeduz"><startTime>200</startTime><length>900</length>
        <arcs>12</arcs><speed>2</speed></layer></part>
    <part id="c"><length>7000</length>
      <layer type="divezeduz"><startTime>300</startTime><length>800</length>
        <arcs>5</arcs><speed>9</speed></layer></part>)");
  ASSERT_NE(layer, nullptr);
  for (const auto& part : manager->root().children()) {
    auto& children = static_cast<Layer&>(*part).children();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0].get(), layer) << static_cast<Layer&>(*part).id;
  }
  // Without segments the first element left the layer open; the second
  // configured it and the third was ignored.
  EXPECT_EQ(layer->arcs().size(), 12u);
  EXPECT_EQ(layer->speed(), 2.0f);
  EXPECT_EQ(layer->startTime, 200);
  EXPECT_EQ(layer->length, 900);
  EXPECT_EQ(layer->parent, manager->root().children()[2].get());
  EXPECT_EQ(manager->registry().at("divezeduz")->build().get(), layer);

  // The layer goes with its show, and the context forgets it; the next show
  // builds a fresh one.
  newShow();
  EXPECT_EQ(context.find<Divezeduz>(), nullptr);
  std::shared_ptr<Layer> fresh = manager->registry().at("divezeduz")->build();
  EXPECT_EQ(fresh.get(), context.find<Divezeduz>());
  EXPECT_TRUE(static_cast<Divezeduz&>(*fresh).arcs().empty());
}

TEST_F(DivezeduzTest, RateComesFromBandZeroAndFadesInOverSevenSeconds) {
  struct Case {
    float bass;
    int32_t elapsed;
    float factor;  // (bass ^ specp x specm + speed) x fade
  };
  const Case cases[] = {
      {0.5f, 7000, 0.125f * 2 + 0.25f},
      {0.5f, 20000, 0.125f * 2 + 0.25f},
      {0.5f, 3500, (0.125f * 2 + 0.25f) * 0.5f},  // halfway up the smoothstep
      {0.5f, 1750, (0.125f * 2 + 0.25f) * 0.15625f},
      {0.5f, 0, 0},
      {1.0f, 7000, 2 + 0.25f},
      {0.0f, 7000, 0},  // a silent band stops the segments whatever the speed
  };
  Divezeduz* layer = loadLayer("<speed>0.25</speed><specm>2</specm><specp>3</specp>");
  ASSERT_NE(layer, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bass << " at " << c.elapsed << " ms");
    setBass(c.bass);
    layer->elapsed = c.elapsed;
    drawFrame(*layer);
    const double d = clock.deltaFrames();
    ASSERT_GT(d, 0.0);
    for (const auto& arc : layer->arcs()) EXPECT_NEAR(arc->rate, c.factor * d, 1e-5);
  }
  // Without a spectrum buffer the segments keep their last rate.
  const float last = layer->arcs()[0]->rate;
  setBass(0.5f);
  drawFrame(*layer);
  const float loud = layer->arcs()[0]->rate;
  EXPECT_NE(loud, last);
  sound.spectrum().setSource(nullptr);
  for (int frame = 0; frame < 3; ++frame) {
    drawFrame(*layer);
    for (const auto& arc : layer->arcs()) EXPECT_EQ(arc->rate, loud);
  }
}

TEST_F(DivezeduzTest, RadiiBounceBetweenTheBounds) {
  Divezeduz* layer = loadLayer("<speed>0.01</speed><specm>0.1</specm><specp>1</specp>");
  ASSERT_NE(layer, nullptr);
  layer->elapsed = 7000;
  setBass(0.5f);  // a step of 0.012 to 0.06 per frame
  drawFrame(*layer);
  const size_t count = layer->arcs().size();
  std::vector<float> size(count);
  std::vector<bool> reachedTop(count, false), reachedBottom(count, false);
  for (size_t i = 0; i < count; ++i) size[i] = std::fabs(layer->arcs()[i]->direction);

  for (int frame = 0; frame < 200; ++frame) {
    std::vector<float> radius, direction;
    for (const auto& arc : layer->arcs()) {
      radius.push_back(arc->radius);
      direction.push_back(arc->direction);
    }
    drawFrame(*layer);
    for (size_t i = 0; i < count; ++i) {
      const FancyArc& arc = *layer->arcs()[i];
      SCOPED_TRACE(testing::Message() << "frame " << frame << " arc " << i);
      ASSERT_GE(arc.radius, 0.5f);
      ASSERT_LE(arc.radius, 0.9f);
      EXPECT_EQ(arc.radiusA, arc.radius);
      EXPECT_EQ(std::fabs(arc.direction), size[i]);
      const bool atBound = arc.radius == 0.5f || arc.radius == 0.9f;
      if (atBound) {
        EXPECT_EQ(arc.direction, -direction[i]);  // turned back at the bound
      } else {
        EXPECT_EQ(arc.direction, direction[i]);
        EXPECT_NEAR(arc.radius - radius[i], arc.rate * direction[i], 1e-6);
      }
      if (arc.radius == 0.9f) reachedTop[i] = true;
      if (arc.radius == 0.5f && frame > 2) reachedBottom[i] = true;
    }
  }
  for (size_t i = 0; i < count; ++i) {
    EXPECT_TRUE(reachedTop[i]) << i;
    EXPECT_TRUE(reachedBottom[i]) << i;
  }
}

TEST_F(DivezeduzTest, ZeroSpectrumHoldsTheSegmentsWhileTheRingTurns) {
  Divezeduz* layer = loadLayer("");
  ASSERT_NE(layer, nullptr);
  layer->elapsed = 10000;
  setBass(0);
  drawFrame(*layer);  // the first frame puts every segment on the lower bound
  for (int frame = 0; frame < 10; ++frame) {
    const float rotation = layer->rotation();
    drawFrame(*layer);
    const double d = clock.deltaFrames();
    EXPECT_NEAR(layer->rotation(), rotation - 0.02 * d, 1e-4);
    for (const auto& arc : layer->arcs()) {
      EXPECT_EQ(arc->rate, 0.0f);
      EXPECT_EQ(arc->radius, 0.5f);
      EXPECT_EQ(arc->startAngle(), arc->baseStart + layer->rotation());
    }
  }
  // Band 0 turns the ring faster: 0.2 degrees per frame at full level.
  setBass(1.0f);
  const float rotation = layer->rotation();
  drawFrame(*layer);
  EXPECT_NEAR(layer->rotation(), rotation - 0.22 * clock.deltaFrames(), 1e-4);
}

TEST_F(DivezeduzTest, ColoursComeFromThePaletteWithAlpha99) {
  Divezeduz* layer = loadLayer("");
  ASSERT_NE(layer, nullptr);
  // No palette yet: the built-in one.
  setBass(0);
  drawFrame(*layer);
  EXPECT_EQ(layer->arcs()[0]->colourB, 0x995F1F20u);
  EXPECT_EQ(layer->arcs()[0]->colourA, 0x99262626u);

  palette.onChannel("kuler", theme("FF0000, 0000FF, FFFF00, 00FF00, 808080"));
  context.set(&palette);
  struct Case {
    float bass;
    uint32_t outer;  // P3 x (1 - level) + P1 x level, level = min(3 x bass, 1)
  };
  const Case cases[] = {{0, 0x9900FF00}, {0.5f / 3, 0x99007F7F}, {0.5f, 0x990000FF}};
  for (const Case& c : cases) {
    setBass(c.bass);
    drawFrame(*layer);
    for (const auto& arc : layer->arcs()) {
      EXPECT_EQ(arc->colourB, 0x99808080u);
      EXPECT_EQ(arc->colourA, c.outer) << c.bass;
    }
  }
}

// Untextured (the test's directory has no data/textures), so that each part
// shows its palette colours plainly.
TEST_F(DivezeduzTest, DrawsTheRingOnTheFloorWhereTheCameraLooks) {
  palette.onChannel("kuler", theme("FF0000, 0000FF, FF0000, 00FF00, 00FF00"));
  context.set(&palette);
  Divezeduz* layer = loadLayer("");
  ASSERT_NE(layer, nullptr);
  layer->elapsed = 10000;
  setBass(0);

  // Where the floor's origin lands and how far 0.9 reaches, by hand: at a
  // height of 3 the half height of the picture sees 3 tan(0.785 / 2).
  const float halfView = 3 * std::tan(0.785f / 2);
  const float pixelsPerUnit = (height / 2) / halfView;
  struct Case {
    glm::vec3 camera;
    float x, y;  // the origin in the picture
  };
  const Case cases[] = {
      {{0, 3, 0}, width / 2.0f, height / 2.0f},
      {{1, 3, 0}, width / 2.0f - pixelsPerUnit, height / 2.0f},     // camera right: ring left
      {{0, 3, 0.25f}, width / 2.0f, height / 2.0f + pixelsPerUnit / 4},  // +z is up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.camera.x << " " << c.camera.y << " " << c.camera.z);
    camera = lookingDownFrom(c.camera);
    drawFrame(*layer);
    const LitBox box = litBox();
    EXPECT_NEAR(box.centreX(), c.x, 1.0);
    EXPECT_NEAR(box.centreY(), c.y, 1.0);
    // Flat on the floor: a round ring of radius 0.9, not a line seen edge on.
    EXPECT_NEAR(box.halfWidth(), 0.9f * pixelsPerUnit, 1.5);
    EXPECT_NEAR(box.halfHeight(), 0.9f * pixelsPerUnit, 1.5);

    // The centre disc in P0, the segments in P3 and P4 (green) out to 0.5,
    // the bare ring in P0 near its rim; each at alpha 0x99 over black.
    const int cx = static_cast<int>(c.x), cy = static_cast<int>(c.y);
    const Rgb centre = pixel(cx, cy);
    EXPECT_NEAR(centre.r, 153, 4);
    EXPECT_LE(std::max(centre.g, centre.b), 4);
    // All round: the segments lie over the ring in the same plane, and are
    // drawn over it everywhere (the ring shows through at 40 %).
    int segmentMissing = 0;
    for (int degree = 0; degree < 360; ++degree) {
      const float angle = static_cast<float>(degree) * 3.1415927f / 180;
      const Rgb segment = pixel(cx + static_cast<int>(0.3f * pixelsPerUnit * std::sin(angle)),
                                cy + static_cast<int>(0.3f * pixelsPerUnit * std::cos(angle)));
      if (std::abs(segment.g - 153) > 4) ++segmentMissing;
    }
    EXPECT_EQ(segmentMissing, 0);
    const Rgb rim = pixel(cx, cy - static_cast<int>(0.85f * pixelsPerUnit));
    EXPECT_GT(rim.r, 120);
    EXPECT_EQ(rim.g, 0);
  }

  // Seen at 45 degrees from (0, 2, -2): a floor point (x, 0, z) is at view
  // (x, z / sqrt 2, (z + 4) / sqrt 2), its depth changing across the floor.
  camera.p = {0, 2, -2};
  camera.d = {0, -2, 2};
  camera.u = {0, 1, 0};
  drawFrame(*layer);
  const float tanHalf = std::tan(0.785f / 2);
  auto floorPixel = [&](float x, float z) {
    const float depth = (z + 4) / std::sqrt(2.0f);
    return pixel(static_cast<int>(width / 2.0f * (1 + x / (depth * tanHalf * 2))),
                 static_cast<int>(height / 2.0f * (1 - z / std::sqrt(2.0f) / (depth * tanHalf))));
  };
  EXPECT_NEAR(floorPixel(0, 0).r, 153, 4);
  int segmentMissing = 0;
  for (int degree = 0; degree < 360; ++degree) {
    const float angle = static_cast<float>(degree) * 3.1415927f / 180;
    if (std::abs(floorPixel(0.3f * std::sin(angle), 0.3f * std::cos(angle)).g - 153) > 4)
      ++segmentMissing;
  }
  EXPECT_EQ(segmentMissing, 0);
  // The depth test is off only while the flat ring draws.
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

// The ring texture with the show's data; one frame of music is left in the
// build directory as divezeduz_frame.png for a look.
TEST_F(DivezeduzTest, TexturedRingFadesAtItsEdges) {
  std::filesystem::create_directories("data/textures");
  std::filesystem::copy_file(TAVRIN_DATA_DIR "/textures/borders.tga",
                             "data/textures/borders.tga");
  palette.onChannel("kuler", theme("D9305C, F2E6D0, F2B950, 2C5773, 5EA6A6"));
  context.set(&palette);
  Divezeduz* layer = loadLayer("<speed>0.005</speed><specm>0.3</specm>");
  ASSERT_NE(layer, nullptr);
  layer->elapsed = 8000;

  // From above with a silent band the bare ring shows from 0.5 to 0.9: the
  // texture is faint across the middle, bright near the rim and clear at it.
  setBass(0);
  drawFrame(*layer);
  const float pixelsPerUnit = (height / 2) / (3 * std::tan(0.785f / 2));
  auto brightness = [&](float radius) {
    const Rgb c = pixel(width / 2, height / 2 - static_cast<int>(radius * pixelsPerUnit));
    return c.r + c.g + c.b;
  };
  EXPECT_GT(brightness(0.82f), 2 * brightness(0.65f));
  EXPECT_GT(brightness(0.82f), 4 * brightness(0.895f));

  // A studio view from the front, a little above the floor, while a kick
  // beats every half second.
  camera.p = {0, 1.2f, -2.2f};
  camera.d = {0, -1.2f, 2.2f};
  camera.u = {0, 1, 0};
  for (int frame = 0; frame < 40; ++frame) {
    setBass(frame % 15 < 4 ? 0.45f : 0.05f);
    drawFrame(*layer);
  }
  const std::string file = ARCS_OUTPUT_DIR "/divezeduz_frame.png";
  EXPECT_TRUE(ember::writeScreenshot(file)) << file;
  std::set<float> radii;
  for (const auto& arc : layer->arcs()) radii.insert(arc->radius);
  EXPECT_GT(radii.size(), 10u);  // the segments pulse each at its own pace
}

}  // namespace
