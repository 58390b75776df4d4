#include "app/demo_world.h"

#include "net/kuler.h"
#include "news/speech_system.h"
#include "paint/canvas_surface.h"
#include "render/resource_list.h"
#include "render/texture_manager.h"

DemoWorld::DemoWorld(ShowContext& context, ember::audio::SoundSystem::Playback playback,
                     uint32_t seed)
    : context_(context),
      resources_(std::make_unique<ember::ResourceList>()),
      sound_(std::make_unique<ember::audio::SoundSystem>(playback)),
      desk_(std::make_unique<NewsDesk>(&resources_->textureManager(), seed)),
      kuler_(std::make_unique<ember::Kuler>()) {
  context_.resources = resources_.get();
  context_.sound = sound_.get();
  context_.camera = &camera_;
  context_.palette = kuler_.get();
  context_.news = &desk_->news();
}

DemoWorld::~DemoWorld() {
  context_.speech = nullptr;
  context_.news = nullptr;
  context_.palette = nullptr;
  context_.camera = nullptr;
  context_.sound = nullptr;
  context_.resources = nullptr;
  canvas_.reset();
  speech_.reset();
  kuler_.reset();
  desk_.reset();
  sound_.reset();
  resources_.reset();
}

bool DemoWorld::setupStep() {
  constexpr int stepCount = 4;
  switch (setupStep_) {
    case 0:
      speech_ = std::make_unique<SpeechSystem>(*sound_);
      context_.speech = speech_.get();
      break;
    case 1:
      // The feed list, the news listening to its stories and the palette to
      // its colours.
      desk_->subscribe(kuler_.get());
      break;
    case 2:
      canvas_ = std::make_unique<CanvasSurface>("data/textures/canvas4.jpg");
      break;
    case 3:
      desk_->loadLines();
      break;
    default:
      break;
  }
  ++setupStep_;
  return setupStep_ < stepCount;
}

bool DemoWorld::tasksInFlight() {
  tasks::TaskManager& textures = resources_->textureManager().loadQueue();
  return !desk_->downloadsDone() || textures.runningCount() + textures.pendingCount() > 0;
}

void DemoWorld::pollTasks() {
  desk_->poll();
  resources_->textureManager().update();
}
