#include "app/demo_world.h"

#include "net/feed_manager.h"
#include "net/kuler.h"
#include "news/news_manager.h"
#include "news/speech_lines.h"
#include "news/speech_system.h"
#include "news/word_lists.h"
#include "paint/canvas_surface.h"
#include "render/resource_list.h"
#include "render/texture_manager.h"

namespace {

// The news feeds of data/feeds.xml ("main_3" is not one).
constexpr const char* newsFeeds[] = {"main_0", "main_1", "main_2", "main_4",
                                     "main_5", "main_6", "main_7"};

}  // namespace

DemoWorld::DemoWorld(ShowContext& context, ember::audio::SoundSystem::Playback playback,
                     uint32_t seed)
    : context_(context),
      seed_(seed),
      resources_(std::make_unique<ember::ResourceList>()),
      sound_(std::make_unique<ember::audio::SoundSystem>(playback)),
      feeds_(std::make_unique<ember::rss::FeedManager>()),
      wordLists_(std::make_unique<WordLists>()),
      news_(std::make_unique<NewsManager>(*wordLists_, &resources_->textureManager())),
      kuler_(std::make_unique<ember::Kuler>()) {
  context_.resources = resources_.get();
  context_.sound = sound_.get();
  context_.camera = &camera_;
  context_.palette = kuler_.get();
  context_.news = news_.get();
}

DemoWorld::~DemoWorld() {
  context_.speech = nullptr;
  context_.news = nullptr;
  context_.palette = nullptr;
  context_.camera = nullptr;
  context_.sound = nullptr;
  context_.resources = nullptr;
  lines_.reset();
  canvas_.reset();
  speech_.reset();
  kuler_.reset();
  news_.reset();
  wordLists_.reset();
  feeds_.reset();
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
      feeds_->loader().loadFeedList();
      for (const char* feed : newsFeeds) feeds_->addFeedListener(feed, news_.get());
      feeds_->addFeedListener("kuler", kuler_.get());
      break;
    case 2:
      canvas_ = std::make_unique<CanvasSurface>("data/textures/canvas4.jpg");
      break;
    case 3:
      lines_ = std::make_unique<SpeechLines>();
      lines_->load("data/lines.xml", seed_);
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
