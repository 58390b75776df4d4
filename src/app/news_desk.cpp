#include "app/news_desk.h"

namespace {

// The news feeds of data/feeds.xml ("main_3" is not one).
constexpr const char* newsFeeds[] = {"main_0", "main_1", "main_2", "main_4",
                                     "main_5", "main_6", "main_7"};

}  // namespace

NewsDesk::NewsDesk(ember::TextureManager* textures, uint32_t seed)
    : seed_(seed), news_(wordLists_, textures), generator_(seed) {}

void NewsDesk::subscribe(ember::rss::FeedListener* palette) {
  feeds_.loader().loadFeedList();
  for (const char* feed : newsFeeds) feeds_.addFeedListener(feed, &news_);
  if (palette) feeds_.addFeedListener("kuler", palette);
}

bool NewsDesk::downloadsDone() {
  tasks::TaskManager& tasks = feeds_.loader().taskManager();
  return tasks.runningCount() + tasks.pendingCount() == 0;
}

void NewsDesk::loadLines() { lines_.load("data/lines.xml", seed_); }

int NewsDesk::writeShow(const std::string& fileName) {
  return generator_.generate(news_, wordLists_, lines_, fileName);
}
