#include "app/demo_driver.h"

#include <cmath>
#include <stdexcept>

#include "app/layer_types.h"
#include "app/show_length.h"
#include "net/feed_manager.h"
#include "net/kuler.h"
#include "news/speech_system.h"
#include "paint/canvas_surface.h"
#include "studio/camera_editor.h"
#include "studio/stroke_editor.h"
#include "platform/audio_output.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "render/display.h"
#include "render/font_writer.h"
#include "render/render_states.h"
#include "render/resource_list.h"
#include "render/screen_projection.h"

namespace {

constexpr const char* partsFile = "data/parts.xml";
constexpr uint32_t phasePauseMs = 10;
constexpr uint32_t loadingFrameMs = 1000 / 30;
// The last wait lasts at least this many polls, so that the first
// downloads have a moment to arrive.
constexpr int minimumReadyPolls = 100;

int number(StartupPhase phase) { return static_cast<int>(phase); }

}  // namespace

DemoDriver::DemoDriver(const Settings& settings)
    : settings_(settings),
      tablet_(platform::isHeadless() ? nullptr : platform::Tablet::open()),
      frameClock_(std::make_unique<FrameClock>()) {
  context_.clock = frameClock_.get();
  context_.pointer = &pointer_;
  pointer_.hasTablet = tablet_ != nullptr;
  partManager_ = std::make_unique<PartManager>(showLayerTypes(context_), &context_);
  frameClock_->reset();
  input_.join(this);
}

DemoDriver::~DemoDriver() {
  input_.leave(this);
  // The layers hold GL objects: they go while the display still exists.
  partManager_.reset();
  loadingScreen_.reset();
  world_.reset();
  context_.clock = nullptr;
}

void DemoDriver::pauseAfterPhase() {
  // On the virtual clock of a headless run the clock moves on instead: such
  // runs need not pay a second of start-up.
  if (platform::virtualClockActive()) {
    platform::advanceVirtualClock(phasePauseMs);
    return;
  }
  // The pauses of one phase keep to a schedule from its first pause, so
  // the loading frames drawn between its polls count towards them.
  const uint32_t now = platform::realTickCount();
  if (!pauseSchedule_) pauseSchedule_ = now;
  *pauseSchedule_ += phasePauseMs;
  const auto ahead = static_cast<int32_t>(*pauseSchedule_ - now);
  if (ahead > 0) platform::sleepMs(static_cast<uint32_t>(ahead));
}

void DemoDriver::pollPause() {
  pauseAfterPhase();
  // A wait polls for work of other threads: give them the processor.
  if (platform::virtualClockActive() && world_ && world_->tasksInFlight()) platform::sleepMs(1);
}

int DemoDriver::initStep() {
  if (!failureText_.empty()) return -1;
  // What goes wrong while the show starts (a broken data file, no voice, no
  // news) ends the start-up, with the reason on the failure screen.
  try {
    return runPhase();
  } catch (const std::exception& error) {
    failureText_ = error.what();
    debugPrint("Initialization failed: %s\n", failureText_.c_str());
    return -1;
  }
}

int DemoDriver::runPhase() {
  switch (phase_) {
    case StartupPhase::CreateWorld:
      world_.reset();
      world_ = std::make_unique<DemoWorld>(context_, settings_.playback, settings_.seed, pointer_);
      frameClock_->reset();
      break;
    case StartupPhase::SetUpWorld:
      // One set-up step per call, without the phase's pause.
      if (world_->setupStep()) return number(StartupPhase::SetUpWorld);
      break;
    case StartupPhase::CreateLoadingScreen:
      loadingScreen_ = std::make_unique<LoadingScreen>(world_->resources().font("big"));
      break;
    case StartupPhase::StartFeeds:
      world_->feeds().loader().startDownloads();
      newsWaitStart_ = platform::realTickCount();
      firstNews_.reset();
      pauseAfterPhase();
      break;
    case StartupPhase::Settle:
      pauseAfterPhase();
      break;
    case StartupPhase::WaitForNews:
      if (!newsComplete()) {
        pollPause();
        return 1;
      }
      break;
    case StartupPhase::GenerateShow:
      if (world_->desk().writeShow() < 0)
        platform::reportFatalError("Generator", "Could not write data/generated.xml.");
      break;
    case StartupPhase::LoadParts:
      partManager_->load(partsFile);
      break;
    case StartupPhase::WaitForPalette:
      if (!readyToPlay()) {
        pollPause();
        ++readyPolls_;
        return 1;
      }
      break;
    case StartupPhase::Ready:
      debugPrint("Initialization ready.\n");
      return 0;
  }
  pauseAfterPhase();
  pauseSchedule_.reset();
  phase_ = static_cast<StartupPhase>(number(phase_) + 1);
  return number(phase_);
}

bool DemoDriver::newsComplete() {
  NewsDesk& desk = world_->desk();
  if (loadingScreen_) loadingScreen_->setProgress(desk.feedsAnswered(), desk.feedsListed());
  const uint32_t now = platform::realTickCount();
  const bool allAnswered = desk.downloadsDone();
  if (!desk.news().events().empty()) {
    // The broadcast holds every feed's stories, unless a slow feed keeps
    // the show waiting too long after the first ones came.
    if (!firstNews_) firstNews_ = now;
    return allAnswered ||
           now - *firstNews_ >= static_cast<uint32_t>(settings_.newsDeadlineSeconds) * 1000u;
  }
  // No story, and none coming: every feed has answered without one (no
  // network and no offline copy holding stories), or the feeds still
  // loading have taken too long. Nobody may be there to press Escape.
  const bool waitedTooLong =
      now - newsWaitStart_ > static_cast<uint32_t>(settings_.newsWaitSeconds) * 1000u;
  if (allAnswered || waitedTooLong)
    throw std::runtime_error("No news: no feed could be loaded and no offline copy has stories.");
  return false;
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
  playing_ = true;
  showLength_ = std::make_unique<ShowLengthEstimate>(*partManager_);
  const int64_t expected = showLength_->expectedMs();
  for (FrameObserver* observer : observers_) observer->showLength(expected);
}

void DemoDriver::frameUpdate() {
  if (world_) world_->pollTasks();
  if (SpeechSystem* speech = context_.speech) speech->refreshStatus();
  uint32_t pressure = 0;
  if (tablet_ && tablet_->poll(pressure)) pointer_.pressed(pressure);
  pointer_.update(static_cast<int>(ember::displayWidth()), static_cast<int>(ember::displayHeight()));
  frameClock_->tick();
  if (world_) {
    ember::audio::SoundSystem& sound = world_->sound();
    // Only a playing frame's audio goes to the observers: together with the
    // pictures it makes the show from its first frame on.
    if (playing_ && !observers_.empty()) {
      sound.renderDue([this](const float* samples, int frames) {
        for (FrameObserver* observer : observers_) observer->audioRendered(samples, frames);
      });
    } else {
      sound.renderDue();
    }
    sound.spectrum().read();
    if (SpeechSystem* speech = context_.speech) {
      if (playing_ && !speechOrigin_) speechOrigin_ = speech->framesHeard();
      // The mouth of this frame: the shape sounding when it is seen.
      // Offline the audio is rendered up to the frame's own time; a device
      // still holds some of what it was given.
      speech->processEvents();
      const uint64_t rendered = speech->framesHeard();
      const auto unheard = static_cast<uint64_t>(sound.framesNotYetHeard());
      speech->hearAt(rendered > unheard ? rendered - unheard : 0);
    }
  }
  advanceCanvasGrain();
}

void DemoDriver::advanceCanvasGrain() {
  if (!world_) return;
  const float* spectrum = world_->sound().spectrum().values();
  CanvasSurface* canvas = world_->canvas();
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
  canvas.beginCanvas(ember::paletteOf(context_));
  StrokeEditor* editor = world_->strokeEditor();
  if (editor && editor->on)
    editor->render();
  else if (State* part = partManager_->current())
    part->render();
  canvas.presentCanvas(false, frameClock_->now());
  if (StudioCameraEditor* cameraEditor = world_->cameraEditor())
    cameraEditor->renderOverlay(world_->resources().font("default").get());
  ember::endFrame();
  // Each part that begins tells how long the ones before it really took.
  if (showLength_ && showLength_->partPlaying(partManager_->currentIndex(), frameClock_->now())) {
    const int64_t expected = showLength_->expectedMs();
    for (FrameObserver* observer : observers_) observer->showLength(expected);
  }
  for (FrameObserver* observer : observers_) observer->framePresented(frameClock_->now());
}

void DemoDriver::renderLoadingScreen() {
  const uint32_t now = platform::realTickCount();
  if (lastLoadingFrame_ && now - *lastLoadingFrame_ < loadingFrameMs) return;
  lastLoadingFrame_ = now;
  loadingScreen_->render(frameClock_->now());
}

void DemoDriver::renderFailureScreen() {
  ember::beginFrame();
  ember::clearFrame(0xFF000000, -1);
  ember::resetRenderStates();
  ember::ScreenProjection projection;
  const float width = static_cast<float>(ember::displayWidth());
  const float height = static_cast<float>(ember::displayHeight());
  projection.set(0, 0, width, height);
  auto line = [&](const char* font, const std::string& text, float y) {
    std::shared_ptr<ember::FontWriter> writer = world_ ? world_->resources().font(font) : nullptr;
    if (writer)
      writer->drawText(text, width / 2, y, 1.0f, ember::ALIGN_CENTRE | ember::ALIGN_BOTTOM,
                       0xFFFFFFFF);
  };
  line("big", "Bad news!", height / 2 - 160);
  line("default", "Demo initialization has failed.", height / 2 - 120);
  line("default_small", failureText_, height / 2 - 80);
  line("default", "Press ESC to exit", height - 120);
  projection.release();
  ember::endFrame();
}

void DemoDriver::speechNotification() {
  SpeechSystem* speech = context_.speech;
  if (!speech) return;
  speech->processEvents();
  for (const SpeechSystem::Heard& heard : speech->takeHeard()) {
    if (!speechOrigin_) continue;
    const auto showMs = [&](uint64_t frame) {
      return (static_cast<int64_t>(frame) - static_cast<int64_t>(*speechOrigin_)) * 1000 /
             platform::audioSampleRate;
    };
    for (FrameObserver* observer : observers_)
      observer->utteranceHeard(heard.text, showMs(heard.startFrame), showMs(heard.endFrame));
  }
}

bool DemoDriver::timelineFrozen() {
  if (!world_) return false;
  const StrokeEditor* editor = world_->strokeEditor();
  const StudioCameraEditor* cameraEditor = world_->cameraEditor();
  return (editor && editor->on) || (cameraEditor && cameraEditor->on());
}

void DemoDriver::keyDown(int key) {
  // Before the world exists there is nothing for the keys to act on.
  if (!world_) return;
  StrokeEditor* editor = world_->strokeEditor();
  StudioCameraEditor* cameraEditor = world_->cameraEditor();
  if (key == platform::keys::f1) {
    if (editor) editor->on = !editor->on;
  } else if (key == platform::keys::f2) {
    if (cameraEditor) cameraEditor->toggle();
  } else if (key == 'R') {
    if (world_->canvas()) world_->canvas()->reloadEffects();
  } else {
    if (editor) editor->keyDown(key);
    if (cameraEditor) cameraEditor->keyDown(key);
  }
}
