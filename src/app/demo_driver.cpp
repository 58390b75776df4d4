/*
 * Runs the show once the start-up has finished. Each idle turn, frameUpdate polls finished tasks,
 * the tablet and the pointer, ticks the frame clock, renders the audio that is due and reads the
 * spectrum, and lines the voice's mouth up with what is being heard. frameRender then paints the
 * canvas from the stroke editor or the current part, presents it, and passes frame times and
 * show-length estimates to the frame observers. speechNotification turns the utterances heard into
 * show times through the speech timeline, which starts only on playing frames. Keys toggle the two
 * editors, and while either is on the timeline is frozen.
 */
#include "app/demo_driver.h"

#include "app/canvas_grain.h"
#include "app/failure_screen.h"
#include "app/layer_types.h"
#include "app/show_length.h"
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
#include "render/resource_list.h"

namespace {

// Integer division gives 33 ms, so there are at most about thirty loading frames a second.
constexpr uint32_t loadingFrameMs = 1000 / 30;

}  // namespace

DemoDriver::DemoDriver(const Settings& settings, platform::ShowClock& showClock)
    : settings_(settings),
      showClock_(showClock),
      tablet_(platform::isHeadless() ? nullptr : platform::Tablet::open()),
      frameClock_(std::make_unique<FrameClock>(showClock)) {
  // The layers reach the clock through the context, so it is set before the part manager is handed
  // the context.
  context_.clock = frameClock_.get();
  pointer_.hasTablet = tablet_ != nullptr;
  partManager_ = std::make_unique<PartManager>(showLayerTypes(context_), &context_);
  // Resetting the clock here and again in initFinished means the show's clock starts from zero no
  // matter how long the start-up took.
  frameClock_->reset();
  input_.join(this);
}

DemoDriver::~DemoDriver() {
  // The driver leaves the dispatcher before anything else goes, so no key or pointer event reaches
  // members that are half destroyed.
  input_.leave(this);
  // The layers hold GL objects: they go while the display still exists.
  partManager_.reset();
  loadingScreen_.reset();
  world_.reset();
  // context_ outlives frameClock_, which is declared after it, so the clock pointer is cleared
  // rather than left dangling.
  context_.clock = nullptr;
}

void DemoDriver::initFinished() {
  frameClock_->reset();
  partManager_->fillSequence();
  playing_ = true;
  // The estimate is built once the sequence is filled, and observers get its first figure right
  // away.
  showLength_ = std::make_unique<ShowLengthEstimate>(*partManager_);
  const int64_t expected = showLength_->expectedMs();
  for (FrameObserver* observer : observers_) observer->showLength(expected);
}

void DemoDriver::frameUpdate() {
  if (world_) world_->pollTasks();
  if (SpeechSystem* speech = context_.find<SpeechSystem>()) speech->refreshStatus();
  uint32_t pressure = 0;
  // The tablet's pressure is passed on only when poll reports a new reading.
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
      // Audio that is due is still rendered while no observer wants it, so the sound stays in step
      // with the clock.
      sound.renderDue();
    }
    sound.spectrum().read();
    if (SpeechSystem* speech = context_.find<SpeechSystem>()) {
      if (playing_) speechTimeline_.begin(speech->framesHeard());
      // The mouth of this frame: the shape sounding when it is seen.
      // Offline the audio is rendered up to the frame's own time; a device
      // still holds some of what it was given.
      speech->processEvents();
      // For example, 48000 frames rendered with 2048 not yet played back means the mouth shows
      // frame 45952. The subtraction is clamped at zero so it cannot wrap when more is unheard
      // than rendered.
      const uint64_t rendered = speech->framesHeard();
      const auto unheard = static_cast<uint64_t>(sound.framesNotYetHeard());
      speech->hearAt(rendered > unheard ? rendered - unheard : 0);
    }
  }
  advanceCanvasGrain();
}

void DemoDriver::advanceCanvasGrain() {
  if (!world_) return;
  if (CanvasSurface* canvas = world_->canvas())
    moveCanvasGrain(*canvas, world_->sound().spectrum().values(), frameClock_->deltaSeconds());
}

void DemoDriver::frameRender() {
  // Playing frames come after the start-up, which made the canvas.
  CanvasSurface& canvas = *world_->canvas();
  canvas.setRenderScale(settings_.renderScale);
  canvas.beginCanvas(ember::paletteOf(context_));
  StrokeEditor* editor = world_->strokeEditor();
  // An active stroke editor replaces the current part's picture entirely.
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
  // The first call always draws. The unsigned difference stays correct across a tick-counter wrap.
  // For example, with the last frame at 1000 and now at 1020, 20 < 33, so no frame is drawn.
  if (lastLoadingFrame_ && now - *lastLoadingFrame_ < loadingFrameMs) return;
  lastLoadingFrame_ = now;
  loadingScreen_->render(frameClock_->now());
}

void DemoDriver::renderFailureScreen() {
  // This can run before the world exists, and the null resources pointer covers that case.
  drawFailureScreen(world_ ? &world_->resources() : nullptr, failureText_);
}

void DemoDriver::speechNotification() {
  SpeechSystem* speech = context_.find<SpeechSystem>();
  if (!speech) return;
  speech->processEvents();
  for (const SpeechSystem::Heard& heard : speech->takeHeard()) {
    // Utterances heard before the first playing frame have no show time, so they are dropped.
    if (!speechTimeline_.begun()) continue;
    for (FrameObserver* observer : observers_)
      observer->utteranceHeard(heard.text, speechTimeline_.showMs(heard.startFrame),
                               speechTimeline_.showMs(heard.endFrame));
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
  // F1 and F2 only toggle the editors. Any other key except R goes to both editors, whether or not
  // they are on.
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
