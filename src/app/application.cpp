#include "app/application.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

#include "app/adaptive_render_scale.h"
#include "app/demo_driver.h"
#include "app/frame_rate_meter.h"
#include "app/screen_settings.h"
#include "app/screenshot_taker.h"
#include "app/show_recorder.h"
#include "app/show_seed.h"
#include "app/window_procedure.h"
#include "net/network_enabler.h"
#include "paint/canvas_surface.h"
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

// The main loop: window events first; every idle turn either advances the
// start-up by one step or plays one frame. Returns when the show has ended
// or a quit was requested; false when the start-up failed. With
// `adaptiveScale` the canvas's render scale follows the frame times.
bool runMainLoop(DemoDriver& driver, WindowProcedure& procedure, platform::ShowClock& clock,
                 bool headless, int fps, AdaptiveRenderScale* adaptiveScale) {
  VirtualFrameTimer virtualFrames(clock, fps);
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
      stepValue = driver.initStep();
      driver.frameUpdate();
      if (driver.hasLoadingScreen()) driver.renderLoadingScreen();
      if (stepValue != 0) continue;
      driver.initFinished();
    }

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
    if (adaptiveScale) {
      if (const std::optional<float> scale = adaptiveScale->frameDrawn(renderEnd - renderStart)) {
        driver.setRenderScale(*scale);
        debugPrint("Canvas painted at %.1f of its size from %.0f ms.\n", *scale,
                   driver.clock().now());
      }
    }
    if (renderEnd - renderStart > slowFrameMs)
      debugPrint("Slow frame: %u ms to draw part %u at %.0f ms.\n", renderEnd - renderStart,
                 driver.partManager().currentIndex(), driver.clock().now());
    if (!headless) platform::sleepMs(1);
  }
}

int playShow(const CommandLine& commandLine) {
  ScreenSettings settings = readScreenSettings(commandLine);
  const bool recording = !commandLine.record.empty();
  // A recording is made off screen, at a video's usual size unless asked.
  if (recording && settings.useLargestMode) {
    settings.width = 1280;
    settings.height = 720;
    settings.useLargestMode = false;
  }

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
  if (recording) {
    try {
      recorder = std::make_unique<ShowRecorder>(commandLine.record, commandLine.fps,
                                                commandLine.subtitles);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "tavrin: %s\n", error.what());
      ember::releaseDisplay();
      output.reset();
      platform::shutdown();
      return fatalExitCode;
    }
  }

  int exitCode = 0;
  try {
    output->show();
    DemoDriver::Settings driverSettings;
    // Headless runs render their audio in step with the virtual clock.
    driverSettings.playback = headless ? ember::audio::SoundSystem::Playback::Offline
                                       : ember::audio::SoundSystem::Playback::Device;
    driverSettings.online = !commandLine.offline;
    driverSettings.language = commandLine.language;
    if (!commandLine.feedList.empty()) driverSettings.feedList = commandLine.feedList;
    driverSettings.feedUrls = commandLine.feedUrls;
    driverSettings.seed = chooseShowSeed(commandLine.seed);
    driverSettings.newsWaitSeconds = settings.newsWaitSeconds;
    driverSettings.newsDeadlineSeconds = settings.newsDeadlineSeconds;
    driverSettings.loadingScreen = !headless;
    // Unless asked, the canvas is painted with about as many pixels across
    // as the screen shows; in a window less while frames are slow.
    const float matchedScale =
        CanvasSurface::matchedRenderScale(ember::displayWidth(), ember::displayHeight());
    driverSettings.renderScale = commandLine.renderScale.value_or(matchedScale);
    std::optional<AdaptiveRenderScale> adaptiveScale;
    if (!headless && !commandLine.renderScale) adaptiveScale.emplace(1000.0 / 30.0, matchedScale);
    DemoDriver driver(driverSettings, clock);
    ScreenshotTaker screenshots(commandLine.screenshots);
    driver.addFrameObserver(&screenshots);
    if (recorder) driver.addFrameObserver(recorder.get());
    WindowProcedure procedure(driver);
    if (!runMainLoop(driver, procedure, clock, headless, commandLine.fps,
                     adaptiveScale ? &*adaptiveScale : nullptr)) {
      // The viewer has read the failure screen; the log gets the reason too.
      noticePrint("Exception caught: %s\n", driver.failureText().c_str());
      exitCode = exceptionExitCode;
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
