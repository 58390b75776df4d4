#include "news/news_manager.h"

#include <algorithm>
#include <utility>

#include "news/plain_text.h"
#include "timeline/lcg_random.h"

NewsManager::NewsManager(const WordLists& wordLists, ember::TextureManager* textures)
    : wordLists_(wordLists), textures_(textures) {}

void NewsManager::onChannel(const std::string& feedId,
                            const std::shared_ptr<ember::rss::Channel>& channel) {
  if (!channel) return;
  for (const auto& item : channel->items) {
    // A description of markup alone (a picture, a link) tells no story.
    if (plainText(item->value("description")).empty()) continue;
    events_.push_back(std::make_shared<NewsEvent>(item, wordLists_, textures_));
    events_.back()->feedId = feedId;
  }
}

void NewsManager::orderByFeeds(const std::vector<std::string>& feedIds) {
  auto rank = [&](const std::shared_ptr<NewsEvent>& event) {
    return std::find(feedIds.begin(), feedIds.end(), event->feedId) - feedIds.begin();
  };
  std::stable_sort(events_.begin(), events_.end(),
                   [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
}

void NewsManager::shuffle(uint32_t& state) {
  const int n = static_cast<int>(events_.size());
  for (int i = 0; i < n; ++i) std::swap(events_[i], events_[randomInRange(n - 1, 0, state)]);
}

std::shared_ptr<NewsEvent> NewsManager::current() const {
  if (currentIndex_ < 0 || currentIndex_ >= static_cast<int>(events_.size())) return nullptr;
  return events_[static_cast<size_t>(currentIndex_)];
}
