/*
 * Ties the feeds to the news and to the generator. subscribe registers the feeds and their
 * listeners, and the downloads run through the loader's task manager until downloadsDone.
 * writeShow then orders the gathered news and hands it to the generator, whose story count
 * toldStories later uses. news_ takes wordLists_ at construction, so wordLists_ must stay declared
 * before it.
 */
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
    // Explicit addresses are named feed_1, feed_2 and so on, counting from one in the given order.
    for (size_t i = 0; i < feedUrls_.size(); ++i)
      loader.addFeed("feed_" + std::to_string(i + 1), feedUrls_[i], nullptr);
  }
  // Cleared so that a second subscribe lists the feeds afresh instead of appending to them.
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
  // Nothing is flagged as new only when earlier stories exist and leaveOut returns false, meaning
  // no untold story remains to play instead.
  generator_.setNothingNew(!toldBefore_.empty() && !news_.leaveOut(toldBefore_));
  told_ = generator_.generate(news_, wordLists_, lines_, fileName);
  return told_;
}

std::vector<std::shared_ptr<NewsEvent>> NewsDesk::toldStories() const {
  const auto& events = news_.events();
  // A -1 from writeShow counts as zero, and the count never exceeds the events held.
  const auto count = std::min(events.size(), static_cast<size_t>(std::max(told_, 0)));
  return {events.begin(), events.begin() + static_cast<std::ptrdiff_t>(count)};
}
