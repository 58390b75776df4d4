// The show's long-lived subsystems, created when the start-up begins. The
// world fills the show context with them, through which every layer reaches
// them, and empties it again when it goes.
#pragma once

#include <cstdint>
#include <memory>

#include "app/news_desk.h"
#include "audio/sound_system.h"
#include "platform/show_clock.h"
#include "timeline/show_context.h"
#include "timeline/waypoint.h"

class CanvasSurface;
class Pointer;
class SpeechSystem;
class StrokeEditor;
class StudioCameraEditor;
class StudioScene;

namespace ember {
class Kuler;
class ResourceList;
class ScreenQuad;
}  // namespace ember

class DemoWorld {
 public:
  // The resources (textures, raster fonts), the sound system (played as
  // `playback` says, offline in step with `clock`), the show camera, the
  // news desk (feeds, word lists, news, lines, generator; `seed` starts its
  // random choices) and the palette; `online` off, they use no network. Throws the errors of the
  // files they read. The studio's live strokes come from `pointer`.
  DemoWorld(ShowContext& context, const platform::ShowClock& clock,
            ember::audio::SoundSystem::Playback playback, bool online, uint32_t seed,
            Pointer& pointer);
  // Empties the context, then releases in reverse order of creation.
  ~DemoWorld();
  DemoWorld(const DemoWorld&) = delete;
  DemoWorld& operator=(const DemoWorld&) = delete;

  // One step of the set-up that follows the creation (the voice, the feeds
  // and who listens to them, the canvas, the canned lines, the studio and
  // its own set-up, one step a call); true while more steps remain after it.
  bool setupStep();

  // Hands finished downloads and texture loads over, on the main thread.
  void pollTasks();
  // Whether downloads or texture loads are still queued or running.
  bool tasksInFlight();

  ember::ResourceList& resources() { return *resources_; }
  ember::audio::SoundSystem& sound() { return *sound_; }
  NewsDesk& desk() { return *desk_; }
  ember::rss::FeedManager& feeds() { return desk_->feeds(); }
  ember::Kuler& palette() { return *kuler_; }
  // Null until their set-up steps.
  SpeechSystem* speech() { return speech_.get(); }
  CanvasSurface* canvas() { return canvas_.get(); }
  ember::ScreenQuad* screenQuad() { return screenQuad_.get(); }
  StudioScene* studio() { return studio_.get(); }
  StudioCameraEditor* cameraEditor() { return cameraEditor_.get(); }
  StrokeEditor* strokeEditor() { return strokeEditor_.get(); }
  Waypoint& camera() { return camera_; }

 private:
  ShowContext& context_;
  uint32_t seed_;
  Pointer& pointer_;
  std::unique_ptr<ember::ResourceList> resources_;
  std::unique_ptr<ember::audio::SoundSystem> sound_;
  Waypoint camera_;
  std::unique_ptr<NewsDesk> desk_;
  std::unique_ptr<ember::Kuler> kuler_;
  std::unique_ptr<SpeechSystem> speech_;
  std::unique_ptr<ember::ScreenQuad> screenQuad_;
  std::unique_ptr<CanvasSurface> canvas_;
  std::unique_ptr<StudioScene> studio_;
  std::unique_ptr<StudioCameraEditor> cameraEditor_;
  std::unique_ptr<StrokeEditor> strokeEditor_;
  int setupStep_ = 0;
};
