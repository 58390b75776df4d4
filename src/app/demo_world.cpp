#include "app/demo_world.h"

#include "audio/sound_system.h"
#include "net/feed_manager.h"
#include "net/kuler.h"
#include "paint/canvas_surface.h"
#include "render/resource_list.h"
#include "render/texture_manager.h"
#include "timeline/show_camera.h"

DemoWorld::DemoWorld()
    : resources_(std::make_unique<ember::ResourceList>()),
      feeds_(std::make_unique<ember::rss::FeedManager>()),
      kuler_(std::make_unique<ember::Kuler>()) {
  resources_->soundSystem = std::make_shared<ember::audio::SoundSystem>();
  ember::audio::setSoundSystem(resources_->soundSystem.get());
  setShowCamera(&camera_);
  ember::setKuler(kuler_.get());
}

DemoWorld::~DemoWorld() {
  canvas_.reset();
  ember::setKuler(nullptr);
  kuler_.reset();
  feeds_.reset();
  setShowCamera(nullptr);
  ember::audio::setSoundSystem(nullptr);
  resources_.reset();
}

bool DemoWorld::setupStep() {
  constexpr int stepCount = 2;
  switch (setupStep_) {
    case 0:
      // The feed list, and the palette listening to its feed.
      feeds_->loader().loadFeedList();
      feeds_->addFeedListener("kuler", kuler_.get());
      break;
    case 1:
      canvas_ = std::make_unique<CanvasSurface>("data/textures/canvas4.jpg");
      break;
    default:
      break;
  }
  ++setupStep_;
  return setupStep_ < stepCount;
}

void DemoWorld::pollTasks() {
  feeds_->loader().taskManager().update();
  resources_->textureManager().update();
}
