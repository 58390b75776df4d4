#include "news/news_manager.h"

#include <algorithm>
#include <utility>

#include "news/language.h"
#include "news/plain_text.h"
#include "timeline/lcg_random.h"

NewsManager::NewsManager(const WordLists& wordLists, ember::TextureManager* textures)
    : wordLists_(wordLists), textures_(textures) {}

void NewsManager::setFeedLanguage(const std::string& feedId, const std::string& language) {
  feedLanguages_[feedId] = languageTag(language);
}

std::string NewsManager::declaredLanguage(const std::string& feedId,
                                          const ember::rss::Channel& channel,
                                          const ember::rss::Item& item) const {
  auto set = feedLanguages_.find(feedId);
  if (set != feedLanguages_.end() && !set->second.empty()) return set->second;
  for (const ember::rss::ValueSet* values : {static_cast<const ember::rss::ValueSet*>(&item),
                                             static_cast<const ember::rss::ValueSet*>(&channel)}) {
    auto declared = values->values.find("language");
    if (declared == values->values.end()) continue;
    if (std::string tag = languageTag(declared->second); !tag.empty()) return tag;
  }
  return "";
}

void NewsManager::onChannel(const std::string& feedId,
                            const std::shared_ptr<ember::rss::Channel>& channel) {
  if (!channel) return;
  for (const auto& item : channel->items) {
    // A description of markup alone (a picture, a link) tells no story.
    if (plainText(item->value("description")).empty()) continue;
    auto event = std::make_shared<NewsEvent>(item, wordLists_, textures_,
                                             declaredLanguage(feedId, *channel, *item));
    event->feedId = feedId;
    events_.push_back(std::move(event));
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
