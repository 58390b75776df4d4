// The studio on a real headless display, with a small set of the test's
// own: a speaker whose mouth is a known square, a board, a placeholder for
// the headline and one big green panel filling the view.
#include "studio/studio_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "audio/sound_system.h"
#include "net/kuler.h"
#include "news/news_manager.h"
#include "news/speech_system.h"
#include "news/word_lists.h"
#include "paint/canvas_surface.h"
#include "platform/clock.h"
#include "platform/show_clock.h"
#include "render/display.h"
#include "render/texture_manager.h"
#include "render/texture_proxy.h"
#include "serializer/document.h"
#include "studio/studio_part.h"
#include "shipped_data.h"
#include "support/headless_display.h"
#include "timeline/frame_clock.h"

namespace {

constexpr int width = 256;
constexpr int height = 144;
// Made at static initialisation, before any test runs. Width and height are reused below to find
// the middle pixel of a read-back frame.
[[maybe_unused]] ::testing::Environment* const display = addHeadlessDisplay(width, height);

// Appends to a new stroke in `into` a square outline of five points at centre.z, each corner half
// a side from the centre. The fifth point repeats the first, so the outline closes. For example,
// side 0.2 at (0, 1, 2) spans x -0.1 to 0.1 and y 0.9 to 1.1.
std::shared_ptr<Stroke> square(StrokeContainer& into, glm::vec3 centre, float side, uint32_t colour,
                               float size) {
  std::shared_ptr<Stroke> stroke = into.newStroke();
  const float h = side / 2;
  for (glm::vec2 corner : {glm::vec2(-h, -h), glm::vec2(h, -h), glm::vec2(h, h), glm::vec2(-h, h),
                           glm::vec2(-h, -h)}) {
    StrokePoint point;
    point.x = centre.x + corner.x;
    point.y = centre.y + corner.y;
    point.z = centre.z;
    point.colour = colour;
    point.size = size;
    stroke->appendPoint(point);
  }
  return stroke;
}

// The speaker: four filler objects, then the mouth, a square of side 0.2
// at (0, 1, 2); once loaded it is object 5, after the empty first one.
void writeSpeaker(const std::string& file) {
  StrokeObjectGroup speaker;
  // Each pass draws a filler into the current object and then adds a new one, so the mouth square
  // falls into a fresh object after four fillers.
  for (int i = 0; i < 4; ++i) {
    square(speaker, {0.5f, 1.5f, 2.0f}, 0.1f, 0xFF202020, 0.01f);
    speaker.addObject();
  }
  square(speaker, {0.0f, 1.0f, 2.0f}, 0.2f, 0xFFAA0000, 0.01f);
  ASSERT_TRUE(speaker.saveFile(file));
}

void writePanel(const std::string& file) {
  StrokeObjectGroup panel;
  // Rows 0.1 apart from y 0 upward, each with 21 points from x -2.5 to 2.5 in steps of 0.25, at z
  // 4. Their size of 0.25 makes one wide green wall ahead of the camera.
  for (float y = 0.0f; y <= 1.4f; y += 0.1f) {
    std::shared_ptr<Stroke> stroke = panel.newStroke();
    for (float x = -2.5f; x <= 2.5f; x += 0.25f) {
      StrokePoint point;
      point.x = x;
      point.y = y;
      point.z = 4.0f;
      point.colour = 0xFF00C000;
      point.size = 0.25f;
      stroke->appendPoint(point);
    }
  }
  ASSERT_TRUE(panel.saveFile(file));
}

class StudioSceneTest : public ::testing::Test {
 protected:
  // The stroke files and the scene file are written before setup, since the scene names them.
  // Panel is loaded from panel.xml, anchor and planssi both from speaker.xml, and text carries
  // only a transform to (-1, 1.2, 2) at scale 0.05.
  StudioSceneTest() {
    writeSpeaker("speaker.xml");
    writePanel("panel.xml");
    std::ofstream("test_studio.xml") << R"(<scene>
      <object id="panel"><filename>panel.xml</filename></object>
      <object id="anchor"><filename>speaker.xml</filename></object>
      <object id="planssi"><filename>speaker.xml</filename></object>
      <object id="text"><empty/><transform><pos><x>-1</x><y>1.2</y><z>2</z></pos>
        <scale><x>0.05</x><y>0.05</y><z>0.05</z></scale></transform></object>
    </scene>)";
    // The camera stands 1.5 before the origin at height 0.7 and looks along +z, toward the panel
    // at z 4.
    camera.p = {0, 0.7f, -1.5f};
    camera.d = {0, 0, 1};
    camera.u = {0, 1, 0};
    context.clock = &clock;
    context.camera = &camera;
    context.set(&news);
    context.set(&sound);
    context.set(&speech);
    studio.sceneFile = "test_studio.xml";
    // Setup advances by repeated calls until it returns false. The studio goes into the context
    // only after that.
    while (studio.setupStep()) {
    }
    context.set(&studio);
  }

  // Feeds one item on channel main_0, with the given title and a description of the title plus a
  // full stop, then makes the last event in the list current.
  void story(const std::string& title, const std::string& picture = "") {
    auto channel = std::make_shared<ember::rss::Channel>();
    auto item = std::make_shared<ember::rss::Item>();
    item->value("title") = title;
    item->value("description") = title + ".";
    item->mediaUrl = picture;
    channel->items.push_back(item);
    news.onChannel("main_0", channel);
    news.setCurrent(static_cast<int>(news.events().size()) - 1);
    // With a picture, textures are updated every 5 ms until the proxy has a current texture or
    // 2000 tries have passed, about ten seconds of sleep.
    if (auto proxy = news.current()->picture)
      for (int i = 0; i < 2000 && !proxy->current(); ++i) {
        textures.update();
        platform::sleepMs(5);
      }
  }

  // The strokes the headline's text object shows.
  size_t headlineStrokes() {
    const auto& text = *studio.scene().find("text")->group;
    size_t count = 0;
    // Every object of the text group is counted, not only the first.
    for (size_t i = 0; i < text.objectCount(); ++i) count += text.objectAt(i)->displayStrokes().size();
    return count;
  }

  // One studio frame, read back from the screen.
  std::vector<uint8_t> frame(const std::string& disable = "") {
    // The virtual show clock moves on 33 ms before the frame clock ticks, so each frame is a fixed
    // step of time.
    showClock.advance(33);
    clock.tick();
    canvas.beginCanvas(ember::builtInPalette());
    studio.renderStudio(disable);
    studio.renderer().endStrokes();
    canvas.presentCanvas(false, clock.now());
    std::vector<uint8_t> pixels = ember::readBackBuffer();
    ember::endFrame();
    return pixels;
  }

  // Object 5 of the anchor's group holds the mouth: the empty first object and four fillers come
  // before it.
  const StrokeObject& mouth() { return *studio.scene().find("anchor")->group->objectAt(5); }

  // Declared first, so the data link exists before the later members, among them the canvas given
  // a path under data/, are constructed.
  ShippedData data;
  platform::ShowClock showClock = platform::ShowClock::virtualAt();
  FrameClock clock{showClock};
  Waypoint camera;
  WordLists wordLists;
  ember::TextureManager textures;
  NewsManager news{wordLists, &textures};
  ember::audio::SoundSystem sound{ember::audio::SoundSystem::Playback::Offline, showClock};
  SpeechSystem speech{sound};
  ShowContext context;
  Pointer pointer;
  StudioScene studio{context, pointer, 7};
  CanvasSurface canvas{"data/textures/canvas4.jpg"};
};

// Spans the bounding box of the x and y of every displayed point. The ±1e9 start lets the first
// point set both ends. An object with no points gives -2e9 on each axis.
glm::vec2 extent(const StrokeObject& object) {
  glm::vec2 low(1e9f), high(-1e9f);
  for (const auto& stroke : object.displayStrokes())
    for (size_t i = 0; i < stroke->pointCount(); ++i) {
      const StrokePoint& p = stroke->pointAt(i);
      low = glm::min(low, glm::vec2(p.x, p.y));
      high = glm::max(high, glm::vec2(p.x, p.y));
    }
  return high - low;
}

TEST_F(StudioSceneTest, TheDeskIsOneRingAndFortyOrbitersLeaveThirtyTrails) {
  const auto& desk = *studio.desk();
  ASSERT_EQ(desk.objectCount(), 1u);
  const auto& ring = *desk.objectAt(0)->displayStrokes().at(0);
  // 21 points make 20 steps round the circle, and the last repeats angle 0 so the ring closes.
  ASSERT_EQ(ring.pointCount(), 21u);
  EXPECT_NEAR(ring.pointAt(0).x, 1.0f, 1e-5);
  EXPECT_NEAR(ring.pointAt(20).x, 1.0f, 1e-5);  // closed at 2 pi
  EXPECT_NEAR(ring.pointAt(20).z, 0.0f, 1e-5);
  EXPECT_NEAR(ring.pointAt(5).z, -1.0f, 1e-5);  // a quarter round: z = -r sin
  EXPECT_FLOAT_EQ(ring.pointAt(3).size, 0.1f);
  EXPECT_EQ(ring.pointAt(3).colour, 0x37FFFFFFu);
  EXPECT_EQ(desk.objectAt(0)->displayStrokes().size(), 1u);

  EXPECT_EQ(studio.orbitCanvas().strokes().size(), 40u);
  ASSERT_EQ(studio.orbiters().size(), 30u);
  // 33 frames are more than the 32 points a full trail keeps.
  for (int i = 0; i < 33; ++i) frame();
  for (const Orbiter& orbiter : studio.orbiters()) {
    EXPECT_EQ(orbiter.trail->pointCount(), 32u);  // full: a moving trail of the newest
    const StrokePoint& p = orbiter.trail->pointAt(31);
    // The newest point of each orbiter lies 2.4 from the origin.
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), 2.4f, 1e-4);
  }
}

TEST_F(StudioSceneTest, DisableAllPaintsOnlyTheTrails) {
  story("Zurich");
  for (int i = 0; i < 10; ++i) frame();
  // The panel fills the middle of the picture, and the set is painted.
  auto green = [](const std::vector<uint8_t>& pixels) {
    // Pixels are four bytes each, row after row, so this picks row 72, column 128 of 256 by 144.
    // Green means the second byte is more than twice the first and the third.
    const uint8_t* p = &pixels[(static_cast<size_t>(height / 2) * width + width / 2) * 4];
    return p[1] > 2 * p[0] && p[1] > 2 * p[2];
  };
  EXPECT_TRUE(green(frame()));
  EXPECT_GT(studio.mainCanvas().dabsPainted(), 0);
  const std::vector<uint8_t> trailsOnly = frame("all");
  EXPECT_FALSE(green(trailsOnly));
  // With "all" disabled the main canvas paints no dabs, while the orbit canvas still does.
  EXPECT_EQ(studio.mainCanvas().dabsPainted(), 0);
  EXPECT_GT(studio.orbitCanvas().dabsPainted(), 0);
}

TEST_F(StudioSceneTest, TheSpeakersMouthTakesTheShapeOfTheSound) {
  frame();
  const glm::vec2 drawn = extent(mouth());
  EXPECT_NEAR(drawn.x, 0.2f, 0.02f);
  // The speaker is named by the scene id, so only anchor's mouth follows the viseme.
  speech.speaker = "anchor";
  struct Case {
    int viseme;
    float width, height;  // times the drawn mouth
  };
  // Each vowel and consonant a shape of its own, not one for all.
  const Case cases[] = {{0, 1.2f, 0.4f},   {1, 1.2f, 1.0f},   {5, 0.75f, 1.0f},
                        {15, 1.2f, 0.65f}, {12, 1.1f, 1.0f}, {21, 1.2f, 0.95f}};
  for (const Case& c : cases) {
    speech.viseme = c.viseme;
    frame();
    const glm::vec2 now = extent(mouth());
    // Each expected size is the drawn 0.2 scaled per axis: viseme 5, for example, expects about
    // 0.15 wide and 0.2 high.
    EXPECT_NEAR(now.x, 0.2f * c.width, 0.02f) << c.viseme;
    EXPECT_NEAR(now.y, 0.2f * c.height, 0.02f) << c.viseme;
  }
  // Nobody speaking: the mouth as drawn (the shape does not pile up).
  speech.speaker.clear();
  frame();
  EXPECT_NEAR(extent(mouth()).y, 0.2f, 0.02f);
}

TEST_F(StudioSceneTest, TheHeadlineIsTheKeywordPlacedByTheTextObject) {
  const auto& text = *studio.scene().find("text")->group;
  frame();
  EXPECT_EQ(headlineStrokes(), 0u);  // no story, no headline
  story("Oslo");
  frame();
  const size_t oslo = headlineStrokes();
  EXPECT_GT(oslo, 3u);
  story("Zurich Zurich");
  frame();
  // ZURICH has more letters than OSLO, and the stroke count grows with it.
  EXPECT_GT(headlineStrokes(), oslo);
  // Written at the origin, placed by the object's transform.
  const auto& first = *text.objectAt(0)->displayStrokes().front();
  // The first point sits near the transform's z of 2 and above 1.1, near its y of 1.2.
  EXPECT_NEAR(first.pointAt(0).z, 2.0f, 0.05f);
  EXPECT_GT(first.pointAt(0).y, 1.1f);
}

TEST_F(StudioSceneTest, AKeywordTheFontCannotWriteGivesWayAndIsToldOnce) {
  story("Zurich");
  frame();
  const size_t zurich = headlineStrokes();
  testing::internal::CaptureStderr();
  // Cyrillic is written in its own letters.
  story("Москва");
  frame();
  EXPECT_GT(headlineStrokes(), 3u);
  // The most frequent word is Armenian, which the font lacks: the first
  // word it can write stands in; with none (Chinese), there is no headline,
  // never question marks.
  story("Արամ Արամ Zurich");
  frame();
  // A second frame on the same story checks that the warning is not repeated every frame.
  frame();
  EXPECT_EQ(headlineStrokes(), zurich);
  story("北京");
  frame();
  EXPECT_EQ(headlineStrokes(), 0u);
  const std::string told = testing::internal::GetCapturedStderr();
  // Cyrillic can be written, so nothing is told about it.
  EXPECT_EQ(told.find("МОСКВА"), std::string::npos) << told;
  EXPECT_NE(told.find("cannot write \"ԱՐԱՄ\"; \"ZURICH\" instead"), std::string::npos) << told;
  EXPECT_NE(told.find("cannot write \"北京\"; no headline for this story"), std::string::npos) << told;
  // Searching past the first "instead" for another finds none, so the Armenian warning was printed
  // once across both frames.
  EXPECT_EQ(told.find("instead", told.find("instead") + 1), std::string::npos) << "told once";
}

TEST_F(StudioSceneTest, TheBoardTakesThePictureOnceAndHidesWithoutOne) {
  const auto board = studio.scene().find("planssi")->group;
  frame();
  EXPECT_FALSE(board->enabled);
  story("Harbour", "data/pictures/lighthouse.png");
  ASSERT_TRUE(news.current()->picture);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_TRUE(board->enabled);
  EXPECT_EQ(studio.pictureChanges(), 1);
  // The board's object 1 shows the very texture the story's picture proxy holds.
  EXPECT_EQ(board->objectAt(1)->texture, news.current()->picture->current());
  story("Fields", "data/pictures/field.png");
  frame();
  // One frame after a second picture, the change count is 2.
  EXPECT_EQ(studio.pictureChanges(), 2);
  story("Nothing to see");
  frame();
  EXPECT_FALSE(board->enabled);
}

TEST_F(StudioSceneTest, AStudioPartReadsDisableAndDrawsTheStudio) {
  StudioPart part;
  part.setContext(&context);
  Serializer::DocumentMemoryReader document("<part><length>10</length><disable>all</disable></part>");
  // The part reads both length and disable from its element.
  part.read(*document.nextChild());
  EXPECT_EQ(part.disable, "all");
  EXPECT_EQ(part.length, 10);
  for (int i = 0; i < 3; ++i) {  // trails of a few points
    showClock.advance(33);
    clock.tick();
    canvas.beginCanvas(ember::builtInPalette());
    part.render();
    canvas.presentCanvas(false, 0);
    ember::endFrame();
  }
  EXPECT_EQ(studio.mainCanvas().dabsPainted(), 0);
  EXPECT_GT(studio.orbitCanvas().dabsPainted(), 0);
  // Unlike frame(), nothing here calls endStrokes, so an inactive renderer shows that the part
  // closes its strokes itself.
  EXPECT_FALSE(studio.renderer().active());
}

}  // namespace
