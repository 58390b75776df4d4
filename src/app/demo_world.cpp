/*
 * Builds the show's long-lived subsystems and registers each one in the shared show context. The
 * constructor creates the resources, sound, news desk and palette. setupStep then creates the
 * voice, screen quad, canvas, studio and editors one call at a time, so the start-up can pace
 * them. pollTasks hands finished work over on the main thread. The destructor unregisters
 * everything from the context before releasing it, so no layer can find an object that is already
 * gone.
 */
#include "app/demo_world.h"

#include "net/content_cache.h"
#include "net/kuler.h"
#include "news/speech_system.h"
#include "paint/canvas_surface.h"
#include "render/resource_list.h"
#include "render/screen_quad.h"
#include "render/texture_manager.h"
#include "studio/camera_editor.h"
#include "studio/stroke_editor.h"
#include "studio/studio_scene.h"

DemoWorld::DemoWorld(ShowContext& context, const platform::ShowClock& clock,
                     ember::audio::SoundSystem::Playback playback, bool online, uint32_t seed,
                     Pointer& pointer)
    : context_(context),
      seed_(seed),
      pointer_(pointer),
      resources_(std::make_unique<ember::ResourceList>()),
      sound_(std::make_unique<ember::audio::SoundSystem>(playback, clock)),
      desk_(std::make_unique<NewsDesk>(&resources_->textureManager(), seed)),
      kuler_(std::make_unique<ember::Kuler>()) {
  // The speech system, screen quad and studio are registered later, by their set-up steps.
  context_.set(resources_.get());
  context_.set(sound_.get());
  context_.camera = &camera_;
  context_.set(kuler_.get());
  context_.set(&desk_->news());
  desk_->setOnline(online);
  // The online flag goes to both the desk and the picture cache, so offline neither uses the
  // network.
  resources_->textureManager().contentCache().setOnline(online);
}

DemoWorld::~DemoWorld() {
  // The context is emptied first, so nothing can find a subsystem through it once the releases
  // below begin.
  context_.set<StudioScene>(nullptr);
  context_.set<ember::ScreenQuad>(nullptr);
  context_.set<SpeechSystem>(nullptr);
  context_.set<NewsManager>(nullptr);
  context_.set<ember::Kuler>(nullptr);
  context_.camera = nullptr;
  context_.set<ember::audio::SoundSystem>(nullptr);
  context_.set<ember::ResourceList>(nullptr);
  // The editors go before the studio they work on.
  strokeEditor_.reset();
  cameraEditor_.reset();
  studio_.reset();
  canvas_.reset();
  screenQuad_.reset();
  speech_.reset();
  kuler_.reset();
  desk_.reset();
  sound_.reset();
  resources_.reset();
}

bool DemoWorld::setupStep() {
  // stepCount must equal the number of cases. For example, the call that runs case 7 raises the
  // counter to 8 and returns false.
  constexpr int stepCount = 8;
  switch (setupStep_) {
    case 0:
      speech_ = std::make_unique<SpeechSystem>(*sound_);
      context_.set(speech_.get());
      break;
    case 1:
      // The feed list, the news listening to its stories and the palette to
      // its colours.
      desk_->subscribe(kuler_.get());
      break;
    case 2:
      screenQuad_ = std::make_unique<ember::ScreenQuad>();
      context_.set(screenQuad_.get());
      break;
    case 3:
      canvas_ = std::make_unique<CanvasSurface>("data/textures/canvas4.jpg");
      break;
    case 4:
      desk_->loadLines();
      break;
    case 5:
      studio_ = std::make_unique<StudioScene>(context_, pointer_, seed_);
      context_.set(studio_.get());
      cameraEditor_ = std::make_unique<StudioCameraEditor>(*studio_);
      break;
    case 6:
      // The studio's own steps, one a call.
      if (studio_->setupStep()) return true;
      break;
    case 7:
      strokeEditor_ = std::make_unique<StrokeEditor>(pointer_, context_);
      break;
    // Extra calls after the last step only raise the counter and return false.
    default:
      break;
  }
  ++setupStep_;
  return setupStep_ < stepCount;
}

bool DemoWorld::tasksInFlight() {
  tasks::TaskManager& textures = resources_->textureManager().loadQueue();
  // Pending and running texture loads both count, so a queued load keeps this true.
  return !desk_->downloadsDone() || textures.runningCount() + textures.pendingCount() > 0;
}

void DemoWorld::pollTasks() {
  desk_->poll();
  resources_->textureManager().update();
}
