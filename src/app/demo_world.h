// The show's long-lived subsystems, created when the start-up begins and
// published process-wide, so that layers and drawing code reach them.
#pragma once

#include <memory>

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
  // The resources (textures, raster fonts, the sound system), the show
  // camera, the feed manager and the palette; each one published where the
  // rest of the show looks for it.
  DemoWorld();
  // Unpublishes and releases in reverse order of creation.
  ~DemoWorld();
  DemoWorld(const DemoWorld&) = delete;
  DemoWorld& operator=(const DemoWorld&) = delete;

  // One step of the set-up that follows the creation; true while more
  // steps remain after it.
  bool setupStep();

  // Hands finished downloads and texture loads over, on the main thread.
  void pollTasks();

  ember::ResourceList& resources() { return *resources_; }
  ember::rss::FeedManager& feeds() { return *feeds_; }
  ember::Kuler& palette() { return *kuler_; }
  // The canvas the show paints on; null until its set-up step.
  CanvasSurface* canvas() { return canvas_.get(); }
  Waypoint& camera() { return camera_; }

 private:
  std::unique_ptr<ember::ResourceList> resources_;
  Waypoint camera_;
  std::unique_ptr<ember::rss::FeedManager> feeds_;
  std::unique_ptr<ember::Kuler> kuler_;
  std::unique_ptr<CanvasSurface> canvas_;
  int setupStep_ = 0;
};
