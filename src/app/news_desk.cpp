#include "app/news_desk.h"

#include <algorithm>

namespace {

// The news feeds of data/feeds.xml, in the list's order ("main_3" is not one).
const std::vector<std::string> newsFeeds = {"main_0", "main_1", "main_2", "main_4",
                                            "main_5", "main_6", "main_7"};

}  // namespace

NewsDesk::NewsDesk(ember::TextureManager* textures, uint32_t seed)
    : seed_(seed), news_(wordLists_, textures), generator_(seed) {}

void NewsDesk::subscribe(ember::rss::FeedListener* palette) {
  feeds_.loader().loadFeedList();
  for (const std::string& feed : newsFeeds) {
    feeds_.addFeedListener(feed, &news_);
    news_.setFeedLanguage(feed, feeds_.loader().feedLanguage(feed));
  }
  if (palette) feeds_.addFeedListener("kuler", palette);
}

bool NewsDesk::downloadsDone() {
  tasks::TaskManager& tasks = feeds_.loader().taskManager();
  return tasks.runningCount() + tasks.pendingCount() == 0;
}

int NewsDesk::feedsListed() const {
  return static_cast<int>(std::count_if(newsFeeds.begin(), newsFeeds.end(),
                                        [&](const std::string& id) { return feeds_.hasFeed(id); }));
}

int NewsDesk::feedsAnswered() const {
  return static_cast<int>(std::count_if(newsFeeds.begin(), newsFeeds.end(),
                                        [&](const std::string& id) { return feeds_.reported(id); }));
}

void NewsDesk::loadLines() { lines_.load("data/lines.xml", seed_); }

int NewsDesk::writeShow(const std::string& fileName) {
  news_.orderByFeeds(newsFeeds);
  return generator_.generate(news_, wordLists_, lines_, fileName);
}
