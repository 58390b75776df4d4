#include "app/application.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/adaptive_render_scale.h"
#include "app/channel_status.h"
#include "app/demo_driver.h"
#include "app/frame_rate_meter.h"
#include "app/screen_settings.h"
#include "app/screenshot_taker.h"
#include "app/show_recorder.h"
#include "app/show_seed.h"
#include "app/window_procedure.h"
#include "net/channel_server.h"
#include "net/network_enabler.h"
#include "news/news_manager.h"
#include "paint/canvas_surface.h"
#include "platform/memory_use.h"
#include "platform/platform.h"
#include "platform/show_clock.h"
#include "render/display.h"

namespace {

constexpr int exceptionExitCode = 255;
constexpr int fatalExitCode = 1;
// As shells report a process ended by Ctrl-C.
constexpr int interruptedExitCode = 130;
constexpr int initialStepValue = 10000;
constexpr int failedStepValue = -1;
// A frame that takes longer to draw is named in the diagnostics.
constexpr uint32_t slowFrameMs = 250;
// A live channel this far behind real time says so, once: a player keeps
// about three segments in hand, so less than this is not yet seen.
constexpr int64_t behindNoticeMs = 10000;

// Moves the virtual clock of headless runs by one frame per idle turn,
// carrying the fraction so that N frames take exactly N * 1000 / fps ms.
class VirtualFrameTimer {
 public:
  VirtualFrameTimer(platform::ShowClock& clock, int fps) : clock_(clock), frameMs_(1000.0 / fps) {}
  void advance() {
    carried_ += frameMs_;
    double whole = std::floor(carried_);
    carried_ -= whole;
    clock_.advance(static_cast<uint32_t>(whole));
  }

 private:
  platform::ShowClock& clock_;
  double frameMs_;
  double carried_ = 0;
};

std::unique_ptr<platform::GlOutput> createOutput(const ScreenSettings& settings, bool headless) {
  std::string error;
  if (headless) {
    auto output = platform::createHeadlessOutput(settings.width, settings.height, error);
    if (!output) platform::showMessageBox("Init", "OpenGL failed to initialize. " + error);
    return output;
  }
  auto output = platform::createWindowOutput("Tavrin", settings.width, settings.height,
                                             !settings.windowed, error);
  if (!output) platform::showMessageBox("Window error", "Could not create window instance.");
  return output;
}

// The small window that probes the network before the show's own window
// exists; it is gone again when this returns.
void runNetworkCheck(const platform::ShowClock& clock, const std::string& probeUrl) {
  const platform::DisplayMode desktop = platform::desktopMode();
  ember::NetworkEnabler enabler(clock, static_cast<int>(desktop.width),
                                static_cast<int>(desktop.height), probeUrl);
  enabler.show();
  enabler.startProbe();
  while (!enabler.isFinished()) enabler.pumpStep();
  enabler.hide();
}

struct LoopSettings {
  bool headless = false;
  int fps = 30;
  // Set: the canvas's render scale follows the frame times.
  AdaptiveRenderScale* adaptiveScale = nullptr;
  // Set: a live channel, whose stream the loop keeps to real time.
  ShowRecorder* live = nullptr;
};

// Keeps a live channel to real time: waits while it is ahead, says once
// when it has fallen behind, and with --verbose tells the margin every ten
// seconds of stream.
class RealTimePacer {
 public:
  // Reports from the next whole ten seconds of what has been recorded: a
  // later round's loop begins with a new pacer.
  explicit RealTimePacer(const ShowRecorder& live)
      : live_(live), nextReportMs_((live.recordedMs() / reportEveryMs + 1) * reportEveryMs) {}
  void frameDone() {
    const int64_t ahead = live_.aheadOfRealTimeMs();
    if (live_.recordedMs() >= nextReportMs_) {
      debugPrint("Channel: %.0f s of stream, %.2f s %s real time.\n", live_.recordedMs() / 1000.0,
                 std::abs(ahead) / 1000.0, ahead >= 0 ? "ahead of" : "behind");
      nextReportMs_ += reportEveryMs;
    }
    if (ahead > 0) {
      platform::sleepMs(static_cast<uint32_t>(ahead));
    } else if (-ahead > behindNoticeMs && !saidBehind_) {
      saidBehind_ = true;
      noticePrint("The channel is %.1f s behind real time: this machine draws the show slower than it "
                  "plays, even with the canvas painted smaller. A smaller --size or --fps helps.\n",
                  -ahead / 1000.0);
    }
  }

 private:
  static constexpr int64_t reportEveryMs = 10000;
  const ShowRecorder& live_;
  int64_t nextReportMs_;
  bool saidBehind_ = false;
};

// The main loop: window events first; every idle turn either advances the
// start-up by one step or plays one frame. Returns when the show has ended
// or a quit was requested; false when the start-up failed.
bool runMainLoop(DemoDriver& driver, WindowProcedure& procedure, platform::ShowClock& clock,
                 const LoopSettings& loop) {
  const bool headless = loop.headless;
  VirtualFrameTimer virtualFrames(clock, loop.fps);
  std::optional<RealTimePacer> pacer;
  if (loop.live) pacer.emplace(*loop.live);
  FrameRateMeter meter;
  int stepValue = initialStepValue;
  for (;;) {
    if (platform::peekEvent()) {
      platform::Event event;
      if (!platform::getEvent(event)) return stepValue != failedStepValue;
      procedure.handle(event);
      continue;
    }
    if (platform::quitPosted() || platform::interrupted()) return stepValue != failedStepValue;
    if (headless) virtualFrames.advance();

    // A failed start-up shows why until the viewer leaves; nobody reads a
    // headless run's screen.
    if (stepValue == failedStepValue) {
      if (headless) return false;
      driver.renderFailureScreen();
      platform::sleepMs(10);
      continue;
    }
    if (stepValue > 0) {
      // Between two rounds of a channel the last picture holds.
      if (loop.live) loop.live->holdLastFrame();
      stepValue = driver.initStep();
      driver.frameUpdate();
      if (driver.hasLoadingScreen()) driver.renderLoadingScreen();
      if (stepValue != 0) continue;
      driver.initFinished();
    }

    const uint32_t turnStart = platform::realTickCount();
    driver.frameUpdate();
    if (!procedure.timelineFrozen()) {
      PartManager& parts = driver.partManager();
      parts.step(clock.now());
      if (parts.currentIndex() >= parts.count()) {
        debugPrint("Demo signaled end.\n");
        debugPrint("%s", meter.report().c_str());
        return true;
      }
    }
    const uint32_t renderStart = platform::realTickCount();
    driver.frameRender();
    const uint32_t renderEnd = platform::realTickCount();
    meter.framePresented(renderEnd);
    if (loop.adaptiveScale) {
      if (const std::optional<float> scale = loop.adaptiveScale->frameDrawn(renderEnd - turnStart)) {
        driver.setRenderScale(*scale);
        debugPrint("Canvas painted at %.1f of its size from %.0f ms.\n", *scale,
                   driver.clock().now());
      }
    }
    if (renderEnd - renderStart > slowFrameMs)
      debugPrint("Slow frame: %u ms to draw part %u at %.0f ms.\n", renderEnd - renderStart,
                 driver.partManager().currentIndex(), driver.clock().now());
    if (pacer) pacer->frameDone();
    else if (!headless) platform::sleepMs(1);
  }
}

// What a looping show carries from one round to the next.
struct Rounds {
  int number = 1;
  // The stories of the round before, by their keys.
  std::set<std::string> toldBefore;
};

DemoDriver::Settings driverSettingsFor(const CommandLine& commandLine, const ScreenSettings& settings,
                                       bool headless, uint32_t seed, const Rounds& rounds) {
  DemoDriver::Settings driverSettings;
  // Headless runs render their audio in step with the virtual clock.
  driverSettings.playback = headless ? ember::audio::SoundSystem::Playback::Offline
                                     : ember::audio::SoundSystem::Playback::Device;
  driverSettings.online = !commandLine.offline;
  driverSettings.language = commandLine.language;
  if (!commandLine.feedList.empty()) driverSettings.feedList = commandLine.feedList;
  driverSettings.feedUrls = commandLine.feedUrls;
  // Each round its own choices; a seeded loop plays the same rounds again.
  driverSettings.seed = seed + static_cast<uint32_t>(rounds.number - 1);
  driverSettings.toldBefore = rounds.toldBefore;
  driverSettings.newsWaitSeconds = settings.newsWaitSeconds;
  driverSettings.newsDeadlineSeconds = settings.newsDeadlineSeconds;
  driverSettings.loadingScreen = !headless;
  return driverSettings;
}

std::vector<std::string> storyTitles(const std::vector<std::shared_ptr<NewsEvent>>& stories) {
  std::vector<std::string> titles;
  for (const auto& story : stories) titles.push_back(storyTitle(*story));
  return titles;
}

int playShow(const CommandLine& commandLine) {
  ScreenSettings settings = readScreenSettings(commandLine);
  const bool live = !commandLine.live.empty();
  const bool recording = !commandLine.record.empty() || live;
  // A recording is made off screen, at a video's usual size unless asked; a
  // live channel at the largest size this machine keeps to real time.
  if (recording && settings.useLargestMode) {
    settings.width = live ? 640 : 1280;
    settings.height = live ? 360 : 720;
    settings.useLargestMode = false;
  }
  const int fps = commandLine.fps.value_or(live ? 20 : 30);

  bool headless = commandLine.headless || recording;
  if (!platform::initialise(headless)) {
    if (headless) return 1;
    noticePrint("No display: playing headless.\n");
    headless = true;
    platform::initialise(true);
  }
  // A headless run plays on virtual time, one frame a turn.
  platform::ShowClock clock =
      headless ? platform::ShowClock::virtualAt() : platform::ShowClock::real();
  // Ctrl-C ends a headless run like the last part would: cleanly.
  if (headless) platform::catchInterrupts();

  runNetworkCheck(clock, commandLine.offline ? std::string() : settings.probeUrl);

  uint32_t refreshRate = ember::desktopMode().refreshRate;
  if (settings.useLargestMode && ember::enumerateModes() > 0) {
    platform::DisplayMode largest = ember::largestMode();
    settings.width = static_cast<int>(largest.width);
    settings.height = static_cast<int>(largest.height);
    refreshRate = largest.refreshRate;
  }

  std::unique_ptr<platform::GlOutput> output = createOutput(settings, headless);
  if (!output) return 1;
  // The display on the output's context, and one black frame before the
  // window shows. A failed display has reported itself and requested the quit.
  if (ember::createDisplay(*output, settings.width, settings.height, refreshRate) < 0) {
    output.reset();
    platform::shutdown();
    return 1;
  }
  ember::beginFrame();
  ember::clearFrame(0, -1);
  ember::endFrame();

  // Refused before the show starts, leaving nothing behind.
  std::unique_ptr<ShowRecorder> recorder;
  std::unique_ptr<ChannelStatus> channelStatus;
  std::unique_ptr<ember::net::ChannelServer> server;
  try {
    if (live) {
      publishChannelPage(commandLine.live);
      recorder = std::make_unique<ShowRecorder>(commandLine.live, fps, commandLine.subtitles,
                                                ember::record::HlsSettings{});
      channelStatus = std::make_unique<ChannelStatus>(commandLine.live, *recorder);
      if (commandLine.serve) {
        server = std::make_unique<ember::net::ChannelServer>(commandLine.live, commandLine.serve->first,
                                                             commandLine.serve->second);
        noticePrint("The channel plays at http://%s:%d/ (the first pictures come about half a minute "
                    "after the show starts).\n",
                    commandLine.serve->first == "0.0.0.0" ? "localhost" : commandLine.serve->first.c_str(),
                    server->port());
      } else {
        noticePrint("The channel is in %s: serve that folder over HTTP and open index.html.\n",
                    commandLine.live.c_str());
      }
    } else if (recording) {
      recorder = std::make_unique<ShowRecorder>(commandLine.record, fps, commandLine.subtitles);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tavrin: %s\n", error.what());
    server.reset();
    recorder.reset();
    ember::releaseDisplay();
    output.reset();
    platform::shutdown();
    return fatalExitCode;
  }

  int exitCode = 0;
  try {
    output->show();
    // Unless asked, the canvas is painted with about as many pixels across
    // as the screen shows; in a window or a channel less while frames are
    // slow.
    const float matchedScale =
        CanvasSurface::matchedRenderScale(ember::displayWidth(), ember::displayHeight());
    std::optional<AdaptiveRenderScale> adaptiveScale;
    if ((!headless || live) && !commandLine.renderScale) adaptiveScale.emplace(1000.0 / fps, matchedScale);
    ScreenshotTaker screenshots(commandLine.screenshots);
    LoopSettings loop;
    loop.headless = headless;
    loop.fps = fps;
    loop.adaptiveScale = adaptiveScale ? &*adaptiveScale : nullptr;
    loop.live = live ? recorder.get() : nullptr;

    const uint32_t seed = chooseShowSeed(commandLine.seed);
    for (Rounds rounds;; ++rounds.number) {
      if (commandLine.loop && rounds.number > 1)
        noticePrint("Round %d: reading the feeds again.\n", rounds.number);
      DemoDriver::Settings driverSettings = driverSettingsFor(commandLine, settings, headless, seed, rounds);
      driverSettings.renderScale =
          commandLine.renderScale.value_or(adaptiveScale ? adaptiveScale->scale() : matchedScale);
      DemoDriver driver(driverSettings, clock);
      // Screenshots are taken at the times of the first round's show.
      if (rounds.number == 1) driver.addFrameObserver(&screenshots);
      if (recorder) {
        recorder->beginRound();
        driver.addFrameObserver(recorder.get());
      }
      if (channelStatus) driver.addFrameObserver(channelStatus.get());
      driver.onShowWritten([&](NewsDesk& desk) {
        // The streams keep the language of the first round.
        if (recorder && rounds.number == 1) recorder->setLanguage(desk.showLanguage());
        if (channelStatus) channelStatus->beginRound(rounds.number, storyTitles(desk.toldStories()), desk.news());
      });
      WindowProcedure procedure(driver);
      if (!runMainLoop(driver, procedure, clock, loop)) {
        // The viewer has read the failure screen; the log gets the reason too.
        noticePrint("Exception caught: %s\n", driver.failureText().c_str());
        exitCode = exceptionExitCode;
        break;
      }
      if (channelStatus) channelStatus->endRound();
      rounds.toldBefore.clear();
      for (const auto& story : driver.world()->desk().toldStories()) {
        rounds.toldBefore.insert(storyKey(*story));
        debugPrint("Round %d told: %s\n", rounds.number, storyTitle(*story).c_str());
      }
      const platform::MemoryUse memory = platform::memoryUse();
      debugPrint("Round %d ended: %llu MB resident, %llu MB at the most.\n", rounds.number,
                 static_cast<unsigned long long>(memory.residentKb / 1024),
                 static_cast<unsigned long long>(memory.peakKb / 1024));
      const bool more = commandLine.loop && !platform::quitPosted() && !platform::interrupted() &&
                        (commandLine.rounds == 0 || rounds.number < commandLine.rounds);
      if (!more) break;
    }
    // A failed show keeps its own exit code when its recording fails too.
    if (recorder && !recorder->finish(platform::interrupted()) && exitCode == 0)
      exitCode = fatalExitCode;
  } catch (const std::exception& error) {
    output->hide();
    platform::showMessageBox("Exception caught", error.what());
    exitCode = exceptionExitCode;
  } catch (...) {
    // Anything else that escapes a turn ends the show, and says so.
    output->hide();
    noticePrint("Unknown exception: the show ends.\n");
    exitCode = fatalExitCode;
  }
  if (exitCode == 0) exitCode = platform::interrupted() ? interruptedExitCode : platform::quitExitCode();
  server.reset();
  channelStatus.reset();
  recorder.reset();
  ember::releaseDisplay();
  output.reset();
  platform::shutdown();
  return exitCode;
}

}  // namespace

int runApplication(const CommandLine& commandLine) {
  try {
    return playShow(commandLine);
  } catch (const std::exception& error) {
    // Errors of the configuration file arrive before anything is shown.
    platform::showMessageBox("Exception caught", error.what());
    platform::shutdown();
    return exceptionExitCode;
  }
}
