// The shipped broadcast as a viewer gets it without network, played in this
// process from the first frame to the goodbye: what was heard (each
// utterance, when) against what was on screen at that moment (the story on
// the desk, its headline, the picture on the board).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "app/demo_driver.h"
#include "news/news_manager.h"
#include "platform/show_clock.h"
#include "platform/utf8.h"
#include "render/texture_proxy.h"
#include "studio/studio_scene.h"
#include "support/headless_display.h"
#include "support/temp_dir.h"

namespace {

constexpr int frameMs = 500;  // two frames a second keep the run short
[[maybe_unused]] ::testing::Environment* const display = addHeadlessDisplay(160, 90);

// The words of a text, as the voice says them: without the marks between.
std::string spokenWords(const std::wstring& text) {
  std::string words;
  std::wstring word;
  for (wchar_t c : text + L' ') {
    if (!isWordDelimiter(c)) {
      word += c;
    } else if (!word.empty()) {
      if (!words.empty()) words += ' ';
      words += platform::encodeUtf8(word);
      word.clear();
    }
  }
  return words;
}

// What one presented frame showed.
struct Frame {
  double ms = 0;
  int story = -1;               // the news event on the desk
  size_t headlineStrokes = 0;
  TextureRef board;             // the board's picture; null while hidden
};

struct Utterance {
  std::string text;
  int64_t startMs = 0;
  int64_t endMs = 0;
};

class BroadcastWatcher : public FrameObserver {
 public:
  explicit BroadcastWatcher(DemoDriver& driver) : driver_(driver) {}

  void framePresented(double showTimeMs) override {
    Frame frame;
    frame.ms = showTimeMs;
    frame.story = driver_.context().find<NewsManager>()->currentIndex();
    Scene& scene = driver_.world()->studio()->scene();
    if (const auto headline = scene.find("text"); headline && headline->group)
      for (size_t i = 0; i < headline->group->objectCount(); ++i)
        frame.headlineStrokes += headline->group->objectAt(i)->displayStrokes().size();
    if (const auto board = scene.find("planssi"); board && board->group && board->group->enabled)
      frame.board = board->group->texture;
    frames.push_back(frame);
  }
  void utteranceHeard(const std::string& text, int64_t startMs, int64_t endMs) override {
    heard.push_back({text, startMs, endMs});
  }

  std::vector<Frame> frames;
  std::vector<Utterance> heard;

 private:
  DemoDriver& driver_;
};

TEST(Broadcast, TheShippedNewsIsToldStoryByStoryEachOnceWithItsHeadlineAndPicture) {
  platform::ShowClock clock = platform::ShowClock::virtualAt();
  TempDir dir;
  std::filesystem::copy(TAVRIN_DATA_DIR, dir.path() / "data",
                        std::filesystem::copy_options::recursive);
  std::filesystem::remove(dir.path() / "data/generated.xml");

  DemoDriver::Settings settings;
  settings.seed = 3;
  settings.online = false;
  settings.loadingScreen = false;
  DemoDriver driver(settings, clock);
  BroadcastWatcher watcher(driver);
  driver.addFrameObserver(&watcher);
  int step = 1;
  for (int turn = 0; step > 0 && turn < 5000; ++turn) {
    clock.advance(frameMs);
    step = driver.initStep();
    driver.frameUpdate();
  }
  ASSERT_EQ(step, 0) << driver.failureText();
  driver.initFinished();
  PartManager& parts = driver.partManager();
  for (int frame = 0; frame < 20 * 60 * 1000 / frameMs; ++frame) {
    clock.advance(frameMs);
    driver.frameUpdate();
    parts.step(clock.now());
    if (parts.currentIndex() >= parts.count()) break;
    driver.frameRender();
    driver.speechNotification();
  }
  ASSERT_GE(parts.currentIndex(), parts.count()) << "the show did not end";

  // Every sentence of the news, by the words the voice says.
  const auto& events = driver.world()->desk().news().events();
  std::map<std::string, int> storyOf;
  for (size_t e = 0; e < events.size(); ++e)
    for (const std::wstring& sentence : events[e]->sentences) storyOf[spokenWords(sentence)] = static_cast<int>(e);

  std::set<int> told;
  std::set<std::string> sentencesHeard;
  int picturesSeen = 0;
  for (const Utterance& utterance : watcher.heard) {
    const auto found = storyOf.find(utterance.text);
    if (found == storyOf.end()) continue;  // a line of the show's own
    SCOPED_TRACE(utterance.text);
    EXPECT_TRUE(sentencesHeard.insert(utterance.text).second) << "told twice";
    const int story = found->second;
    told.insert(story);
    // While the sentence sounds (a frame's grace at either end), its story
    // is on the desk with its headline, and its picture on the board once
    // loaded.
    for (const Frame& frame : watcher.frames) {
      if (frame.ms < utterance.startMs + frameMs || frame.ms > utterance.endMs - frameMs) continue;
      ASSERT_EQ(frame.story, story) << "at " << frame.ms << " ms";
      EXPECT_EQ(frame.headlineStrokes > 0, !events[story]->keyword.empty()) << "at " << frame.ms;
      const auto& picture = events[story]->picture;
      const TextureRef expected = picture ? picture->current() : nullptr;
      if (expected) {
        EXPECT_EQ(frame.board, expected) << "at " << frame.ms;
        ++picturesSeen;
      } else {
        EXPECT_EQ(frame.board, nullptr) << "at " << frame.ms;
      }
    }
  }
  EXPECT_GE(told.size(), 10u);
  EXPECT_GT(picturesSeen, 0);
}

}  // namespace
