// The start-up of the show in this process, on a real headless display: the
// driver's phases with the real world, the loading screen and the failure
// screen, read back.
#include "app/demo_driver.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <optional>
#include <thread>

#include "app/loading_screen.h"
#include "net/kuler.h"
#include "news/speech_system.h"
#include "platform/audio_output.h"
#include "platform/show_clock.h"
#include "render/display.h"
#include "render/font_writer.h"
#include "support/diagnostics_on.h"
#include "support/headless_display.h"
#include "support/show_world.h"
#include "support/temp_dir.h"

namespace {

constexpr int width = 320;
constexpr int height = 180;
[[maybe_unused]] ::testing::Environment* const display = addHeadlessDisplay(width, height);

const char* const story =
    "<rss version=\"2.0\"><channel><title>Desk</title><item><title>Calm</title>"
    "<description>Nothing much happened today.</description></item></channel></rss>";
const char* const palette =
    "<rss version=\"2.0\"><channel><title>Kuler</title><item><title>Theme</title>"
    "<description>Hex: 102030, 405060, 708090, A0B0C0, D0E0F0</description></item></channel></rss>";

// A feed server that keeps its answer until told to give it.
class HeldFeed {
 public:
  HeldFeed() {
    server_.Get("/feed.xml", [this](const httplib::Request&, httplib::Response& res) {
      for (int i = 0; i < 30000 && !released_.load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      res.set_content(story, "application/rss+xml");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~HeldFeed() {
    released_ = true;
    server_.stop();
    thread_.join();
  }
  void release() { released_ = true; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/feed.xml"; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> released_{false};
};

// The shipped files a show starts with, a set without objects, one part.
void writeWorld(const TempDir& dir, const std::string& feeds) {
  writeQuietWorld(dir, {"fonts", "resources.xml", "textures/borders.tga", "textures/noise.jpg",
                        "ui/cable.png"});
  dir.write("data/parts.xml", "<parts><part><length>100</length></part></parts>");
  dir.write("data/feeds.xml", feeds);
  dir.write("data/offline/kuler.xml", palette);
}

std::string feed(const std::string& id, const std::string& url, const std::string& offline = "") {
  return "<feed><id>" + id + "</id><url>" + url + "</url>" +
         (offline.empty() ? "" : "<offline>" + offline + "</offline>") + "</feed>";
}

// Steps the start-up as the main loop does until it is over; the values it
// returned, in order.
std::vector<int> startUp(DemoDriver& driver, platform::ShowClock& clock,
                         const std::function<void(int)>& onStep = {}) {
  std::vector<int> steps;
  for (int turn = 0; turn < 5000; ++turn) {
    clock.advance(33);
    const int step = driver.initStep();
    driver.frameUpdate();
    steps.push_back(step);
    if (onStep) onStep(step);
    if (step <= 0) break;
  }
  return steps;
}

size_t count(const std::vector<int>& steps, int value) {
  return static_cast<size_t>(std::count(steps.begin(), steps.end(), value));
}

class DriverTest : public ::testing::Test {
 protected:
  platform::ShowClock clock = platform::ShowClock::virtualAt();
  TempDir dir;
};

TEST_F(DriverTest, ThePhasesRunInOrderAndWaitForTheNews) {
  HeldFeed server;
  writeWorld(dir, "<feeds>" + feed("main_0", server.url()) + "</feeds>");
  DemoDriver driver({}, clock);
  int newsPolls = 0;
  DiagnosticsOn diagnostics;
  testing::internal::CaptureStderr();
  const std::vector<int> steps = startUp(driver, clock, [&](int step) {
    // Phase 5 holds the start-up (1, one poll after another) until the story
    // arrives; then it goes on.
    if (step == 1 && driver.world() && driver.world()->desk().news().events().empty() &&
        driver.world()->studio() && ++newsPolls == 20)
      server.release();
  });
  const std::string log = testing::internal::GetCapturedStderr();
  ASSERT_EQ(steps.back(), 0) << log;
  EXPECT_GE(newsPolls, 20);
  // Phase 0 makes the world; phase 1 runs one set-up step a call (1 each);
  // then 2 to 9 in order.
  EXPECT_EQ(steps.front(), 1);
  std::vector<int> phases;
  for (int step : steps)
    if (step > 1 && (phases.empty() || phases.back() != step)) phases.push_back(step);
  EXPECT_EQ(phases, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
  // The last wait: at least a hundred polls.
  EXPECT_GE(count(steps, 1), 100u + 20u);
  EXPECT_NE(log.find("Initialization ready."), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists("data/generated.xml"));
  driver.initFinished();
  EXPECT_EQ(driver.partManager().count(), 1u);
}

TEST_F(DriverTest, WithAPaletteFeedTheLastWaitIsForItsColours) {
  writeWorld(dir, "<feeds>" + feed("main_0", "http://127.0.0.1:9/x", "data/offline/main_0.xml") +
                      feed("kuler", "http://127.0.0.1:9/y", "data/offline/kuler.xml") + "</feeds>");
  dir.write("data/offline/main_0.xml", story);
  DemoDriver::Settings settings;
  settings.seed = 5;
  DemoDriver driver(settings, clock);
  ASSERT_EQ(startUp(driver, clock).back(), 0);
  EXPECT_TRUE(driver.world()->palette().received());
  EXPECT_EQ(driver.world()->palette().colour(0), 0xFF102030u);
}

TEST_F(DriverTest, AStartUpThatCannotGoOnEndsOnTheFailureScreen) {
  struct Case {
    const char* what;
    std::function<void(const TempDir&)> breakIt;
    const char* reason;
  };
  const Case cases[] = {
      {"no news at all", [](const TempDir& d) { d.write("data/feeds.xml", "<feeds/>"); },
       "No news: no feed could be loaded and no offline copy has stories."},
      {"a broken file", [](const TempDir& d) { d.write("data/lines.xml", "<lines><group>"); },
       "lines.xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir world;
    writeWorld(world, "<feeds>" + feed("main_0", "http://127.0.0.1:9/x", "data/offline/main_0.xml") +
                          "</feeds>");
    world.write("data/offline/main_0.xml", story);
    c.breakIt(world);
    DemoDriver driver({}, clock);
    testing::internal::CaptureStderr();
    const std::vector<int> steps = startUp(driver, clock);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(steps.back(), -1);
    EXPECT_NE(driver.failureText().find(c.reason), std::string::npos) << driver.failureText();
    EXPECT_EQ(driver.initStep(), -1);  // and it stays there

    // "Bad news!" large above the middle, the reason below it, the way out
    // near the bottom; white on black.
    driver.renderFailureScreen();
    const std::vector<uint8_t> pixels = ember::readBackBuffer();
    auto litRows = [&](int from, int to) {
      int lit = 0;
      for (int y = from; y < to; ++y)
        for (int x = 0; x < width; ++x) lit += pixels[(static_cast<size_t>(y) * width + x) * 4] > 128;
      return lit;
    };
    EXPECT_GT(litRows(0, height / 2 - 80), 0);
    EXPECT_GT(litRows(height - 150, height - 115), 0);
    EXPECT_EQ(litRows(height - 110, height), 0);
  }
}

TEST_F(DriverTest, TheLoadingScreenTurnsItsArcsAndSaysLoading) {
  writeWorld(dir, "<feeds/>");
  auto big = std::make_shared<ember::FontWriter>();
  big->load("data/fonts/big.tab");
  LoadingScreen loading(big);
  loading.setProgress(3, 7);
  double now = 0;
  for (int frame = 0; frame < 60; ++frame) loading.render(now += 33);
  EXPECT_LT(loading.rotation(), 0.0f);
  const std::vector<uint8_t> pixels = ember::readBackBuffer();
  auto brightness = [&](int x0, int y0, int x1, int y1) {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        sum += p[0] + p[1] + p[2];
      }
    return sum / ((x1 - x0) * (y1 - y0));
  };
  // The ring of arcs around the middle is lighter than the dark corners;
  // the word sits in the top left corner.
  const double ring = brightness(width / 2 - 60, height / 2 - 5, width / 2 - 40, height / 2 + 5);
  const double corner = brightness(width - 30, height - 30, width, height);
  EXPECT_GT(ring, corner + 30) << ring << " " << corner;
  const double word = brightness(5, 50, 150, 90);
  EXPECT_GT(word, corner + 5) << word << " " << corner;
  // Under it, how many news feeds have answered.
  const double progress = brightness(5, 95, 150, 115);
  EXPECT_GT(progress, corner + 3) << progress << " " << corner;
  ember::writeScreenshot(LOADING_SCREEN_PNG);
}

// A short line played and watched as a recording would take it: the mouth
// of every frame, and the sound from the first frame on.
class MouthWatcher : public FrameObserver {
 public:
  explicit MouthWatcher(DemoDriver& driver) : driver_(driver) {}

  void audioRendered(const float* samples, int frames) override {
    if (mouths.empty()) return;  // before the first picture: not in the file
    for (int i = 0; i < frames && !firstSound; ++i, ++audioFrames)
      if (std::abs(samples[2 * i]) > 1e-3f) firstSound = audioFrames;
  }
  void framePresented(double) override {
    mouths.push_back(driver_.context().find<SpeechSystem>()->viseme);
  }

  std::vector<int> mouths;
  int64_t audioFrames = 0;
  std::optional<int64_t> firstSound;

 private:
  DemoDriver& driver_;
};

TEST_F(DriverTest, TheMouthOpensWithinAFrameOfTheFirstSound) {
  writeWorld(dir, "<feeds>" + feed("main_0", "http://127.0.0.1:9/x", "data/offline/main_0.xml") +
                      "</feeds>");
  dir.write("data/offline/main_0.xml", story);
  dir.write("data/parts.xml", R"(<parts><part><length>700</length></part>
    <part><layer type="speech"><speaker>anchor</speaker><text>Hello, and good evening.</text></layer></part>
  </parts>)");
  constexpr int frameMs = 40;
  DemoDriver driver({}, clock);
  MouthWatcher watcher(driver);
  driver.addFrameObserver(&watcher);
  ASSERT_EQ(startUp(driver, clock).back(), 0);
  driver.initFinished();
  for (int frame = 0; frame < 300; ++frame) {
    clock.advance(frameMs);
    driver.frameUpdate();
    driver.partManager().step(clock.now());
    if (driver.partManager().currentIndex() >= driver.partManager().count()) break;
    driver.frameRender();
    driver.speechNotification();
  }
  ASSERT_TRUE(watcher.firstSound);
  const auto firstShape = std::find_if(watcher.mouths.begin(), watcher.mouths.end(),
                                       [](int viseme) { return viseme != 0; });
  ASSERT_NE(firstShape, watcher.mouths.end());
  // Frame k is seen from k frames into the file on; the sound starts there.
  const double shapeMs = static_cast<double>((firstShape - watcher.mouths.begin()) * frameMs);
  const double soundMs = static_cast<double>(*watcher.firstSound) * 1000.0 / platform::audioSampleRate;
  EXPECT_GT(soundMs, 500);  // after the silent first part
  EXPECT_LE(std::abs(shapeMs - soundMs), frameMs) << "mouth at " << shapeMs << " ms, sound at " << soundMs;
}

}  // namespace
