#include "app/demo_driver.h"

#include <algorithm>
#include <cmath>

#include "app/layer_types.h"
#include "audio/current_spectrum.h"
#include "audio/divezeduz.h"
#include "paint/canvas_surface.h"
#include "net/feed_manager.h"
#include "net/kuler.h"
#include "platform/platform.h"
#include "render/display.h"

namespace {
constexpr const char* partsFile = "data/parts.xml";
constexpr int readyPhase = 9;
// Whether `state` is `group` or lies in its tree.
bool inTree(const State& group, const State* state) {
  if (&group == state) return true;
  const auto* asGroup = dynamic_cast<const StateGroup*>(&group);
  if (!asGroup) return false;
  for (const auto& child : asGroup->children())
    if (inTree(*child, state)) return true;
  return false;
}

// The last wait lasts at least this many polls of 10 ms, so that the
// first downloads have a moment to arrive.
constexpr int minimumReadyPolls = 100;
}  // namespace

DemoDriver::DemoDriver(std::vector<ScreenshotRequest> screenshots)
    : frameClock_(std::make_unique<FrameClock>()),
      partManager_(std::make_unique<PartManager>(showLayerTypes())) {
  setFrameClock(frameClock_.get());
  frameClock_->reset();
  std::stable_sort(screenshots.begin(), screenshots.end(),
                   [](const auto& a, const auto& b) { return a.showTimeMs < b.showTimeMs; });
  screenshots_.assign(screenshots.begin(), screenshots.end());
}

DemoDriver::~DemoDriver() {
  for (const ScreenshotRequest& shot : screenshots_)
    debugPrint("Screenshot %s at %u ms not taken: the show ended first.\n", shot.file.c_str(),
               shot.showTimeMs);
  // The arcs hold GL objects: they go while the display still exists.
  releaseDivezeduz();
  partManager_.reset();
  setFrameClock(nullptr);
  frameClock_.reset();
  world_.reset();
}

int DemoDriver::initStep() {
  switch (phase_) {
    case 0:
      world_.reset();
      world_ = std::make_unique<DemoWorld>();
      frameClock_->reset();
      break;
    case 1:
      // One set-up step per call, without the phase's pause.
      if (world_->setupStep()) return 1;
      break;
    case 3:
      world_->feeds().loader().startDownloads();
      platform::sleepMs(10);
      break;
    case 4:
      platform::sleepMs(10);
      break;
    case 7:
      partManager_->load(partsFile);
      break;
    case 8:
      if (!readyToPlay()) {
        platform::sleepMs(10);
        ++readyPolls_;
        return 1;
      }
      break;
    default:
      if (phase_ >= readyPhase) {
        debugPrint("Initialization ready.\n");
        return 0;
      }
      break;
  }
  platform::sleepMs(10);
  return ++phase_;
}

bool DemoDriver::readyToPlay() {
  if (readyPolls_ < minimumReadyPolls) return false;
  // With a palette feed, the show waits for its colours, but not for ever:
  // a feed that brought none (and no offline copy that did) leaves the
  // built-in palette.
  const ember::rss::FeedManager& feeds = world_->feeds();
  return !feeds.hasFeed("kuler") || world_->palette().received() || feeds.reported("kuler");
}

void DemoDriver::initFinished() {
  frameClock_->reset();
  partManager_->fillSequence();
}

void DemoDriver::frameUpdate() {
  if (world_) world_->pollTasks();
  frameClock_->tick();
  ember::audio::readCurrentSpectrum();
  advanceCanvasGrain();
}

void DemoDriver::advanceCanvasGrain() {
  const float* spectrum = ember::audio::spectrumValues();
  CanvasSurface* canvas = world_ ? world_->canvas() : nullptr;
  if (!spectrum || !canvas) return;
  const float dt = static_cast<float>(frameClock_->deltaSeconds());
  const float a = std::pow(4.4f * spectrum[0], 2.8f);
  const float c = (3.0f * spectrum[1]) * (3.0f * spectrum[1]);
  canvas->noisePhase0 += (2.0f * a + 0.3f + 0.4f) * dt;
  canvas->noisePhase1 += (3.0f * c + 0.1f + 0.04f) * dt;
}

void DemoDriver::frameRender() {
  // Playing frames come after the start-up, which made the canvas.
  CanvasSurface& canvas = *world_->canvas();
  canvas.beginCanvas();
  if (State* part = partManager_->current()) {
    part->render();
    // The spectrum arcs are drawn in the show camera's view while their
    // layer runs in the current part (the studio, once it exists, draws
    // them inside its own view instead).
    Divezeduz* arcs = divezeduz();
    if (arcs && arcs->started() && !arcs->timedOut() && inTree(*part, arcs)) arcs->drawArcs();
  }
  canvas.presentCanvas(false);
  ember::endFrame();
  takeDueScreenshots();
}

void DemoDriver::takeDueScreenshots() {
  while (!screenshots_.empty() && screenshots_.front().showTimeMs <= frameClock_->now()) {
    const ScreenshotRequest& shot = screenshots_.front();
    if (ember::writeScreenshot(shot.file))
      debugPrint("Screenshot %s at %.0f ms.\n", shot.file.c_str(), frameClock_->now());
    else
      platform::reportFatalError("Screenshot", "Could not write " + shot.file + ".");
    screenshots_.pop_front();
  }
}
