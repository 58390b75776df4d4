#include "app/news_desk.h"

#include <algorithm>

namespace {

// The feed of the show's colours; every other feed of the list is news.
constexpr const char* paletteFeed = "kuler";

}  // namespace

NewsDesk::NewsDesk(ember::TextureManager* textures, uint32_t seed)
    : seed_(seed), news_(wordLists_, textures), generator_(seed) {}

void NewsDesk::subscribe(ember::rss::FeedListener* palette) {
  ember::rss::FeedLoader& loader = feeds_.loader();
  if (feedUrls_.empty()) {
    loader.loadFeedList(feedList_);
  } else {
    for (size_t i = 0; i < feedUrls_.size(); ++i)
      loader.addFeed("feed_" + std::to_string(i + 1), feedUrls_[i], nullptr);
  }
  newsFeeds_.clear();
  for (const std::string& feed : loader.feedIds()) {
    if (feed == paletteFeed) continue;
    newsFeeds_.push_back(feed);
    feeds_.addFeedListener(feed, &news_);
    news_.setFeedLanguage(feed, loader.feedLanguage(feed));
  }
  if (palette) feeds_.addFeedListener(paletteFeed, palette);
}

bool NewsDesk::downloadsDone() {
  tasks::TaskManager& tasks = feeds_.loader().taskManager();
  return tasks.runningCount() + tasks.pendingCount() == 0;
}

int NewsDesk::feedsListed() const {
  return static_cast<int>(newsFeeds_.size());
}

int NewsDesk::feedsAnswered() const {
  return static_cast<int>(std::count_if(newsFeeds_.begin(), newsFeeds_.end(),
                                        [&](const std::string& id) { return feeds_.reported(id); }));
}

void NewsDesk::loadLines() { lines_.load("data/lines.xml", seed_); }

int NewsDesk::writeShow(const std::string& fileName) {
  news_.orderByFeeds(newsFeeds_);
  return generator_.generate(news_, wordLists_, lines_, fileName);
}
