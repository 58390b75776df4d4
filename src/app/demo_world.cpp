#include "app/demo_world.h"

#include "net/feed_manager.h"
#include "net/kuler.h"
#include "paint/canvas_surface.h"
#include "render/resource_list.h"
#include "render/texture_manager.h"

DemoWorld::DemoWorld(ShowContext& context, ember::audio::SoundSystem::Playback playback)
    : context_(context),
      resources_(std::make_unique<ember::ResourceList>()),
      sound_(std::make_unique<ember::audio::SoundSystem>(playback)),
      feeds_(std::make_unique<ember::rss::FeedManager>()),
      kuler_(std::make_unique<ember::Kuler>()) {
  context_.resources = resources_.get();
  context_.sound = sound_.get();
  context_.camera = &camera_;
  context_.palette = kuler_.get();
}

DemoWorld::~DemoWorld() {
  context_.palette = nullptr;
  context_.camera = nullptr;
  context_.sound = nullptr;
  context_.resources = nullptr;
  canvas_.reset();
  kuler_.reset();
  feeds_.reset();
  sound_.reset();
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

bool DemoWorld::tasksInFlight() {
  tasks::TaskManager& feeds = feeds_->loader().taskManager();
  tasks::TaskManager& textures = resources_->textureManager().loadQueue();
  return feeds.runningCount() + feeds.pendingCount() + textures.runningCount() +
             textures.pendingCount() > 0;
}

void DemoWorld::pollTasks() {
  feeds_->loader().taskManager().update();
  resources_->textureManager().update();
}
