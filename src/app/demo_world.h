// The show's long-lived subsystems, created when the start-up begins. The
// world fills the show context with them, through which every layer reaches
// them, and empties it again when it goes.
#pragma once

#include <memory>

#include "audio/sound_system.h"
#include "timeline/show_context.h"
#include "timeline/waypoint.h"

class CanvasSurface;

namespace ember {
class Kuler;
class ResourceList;
namespace rss {
class FeedManager;
}
}  // namespace ember

class DemoWorld {
 public:
  // The resources (textures, raster fonts), the sound system (played as
  // `playback` says), the show camera, the feed manager and the palette.
  DemoWorld(ShowContext& context, ember::audio::SoundSystem::Playback playback);
  // Empties the context, then releases in reverse order of creation.
  ~DemoWorld();
  DemoWorld(const DemoWorld&) = delete;
  DemoWorld& operator=(const DemoWorld&) = delete;

  // One step of the set-up that follows the creation; true while more
  // steps remain after it.
  bool setupStep();

  // Hands finished downloads and texture loads over, on the main thread.
  void pollTasks();
  // Whether downloads or texture loads are still queued or running.
  bool tasksInFlight();

  ember::ResourceList& resources() { return *resources_; }
  ember::audio::SoundSystem& sound() { return *sound_; }
  ember::rss::FeedManager& feeds() { return *feeds_; }
  ember::Kuler& palette() { return *kuler_; }
  // The canvas the show paints on; null until its set-up step.
  CanvasSurface* canvas() { return canvas_.get(); }
  Waypoint& camera() { return camera_; }

 private:
  ShowContext& context_;
  std::unique_ptr<ember::ResourceList> resources_;
  std::unique_ptr<ember::audio::SoundSystem> sound_;
  Waypoint camera_;
  std::unique_ptr<ember::rss::FeedManager> feeds_;
  std::unique_ptr<ember::Kuler> kuler_;
  std::unique_ptr<CanvasSurface> canvas_;
  int setupStep_ = 0;
};
