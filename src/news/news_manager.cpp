/*
 * Collects one shared NewsEvent for each feed item that has text, as each channel arrives, and
 * tags it with its feed id. The caller can then reorder the list by a list of feeds, drop stories
 * already told, and shuffle what is left. It then picks one event by index through setCurrent and
 * current. storyKey and storyTitle name and identify a story from its item's values. A language
 * set for a feed is stored ahead of time and overrides whatever the item or channel declares.
 */
#include "news/news_manager.h"

#include <algorithm>
#include <utility>

#include "news/language.h"
#include "news/plain_text.h"
#include "timeline/lcg_random.h"

NewsManager::NewsManager(const WordLists& wordLists, ember::TextureManager* textures)
    : wordLists_(wordLists), textures_(textures) {}

void NewsManager::setFeedLanguage(const std::string& feedId, const std::string& language) {
  // An empty tag is still stored, but declaredLanguage treats it as unset and falls through to the
  // item and the channel.
  feedLanguages_[feedId] = languageTag(language);
}

std::string NewsManager::declaredLanguage(const std::string& feedId,
                                          const ember::rss::Channel& channel,
                                          const ember::rss::Item& item) const {
  auto set = feedLanguages_.find(feedId);
  if (set != feedLanguages_.end() && !set->second.empty()) return set->second;
  // The item is checked before the channel, so an item's own language wins. A declared value that
  // languageTag turns into an empty string is skipped as if missing.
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
    // The rank is the feed's index in feedIds, or feedIds.size() when the feed is not listed. With
    // {"a","b"}, "a" gets 0, "b" gets 1 and any other feed gets 2, so unlisted feeds sort last.
    return std::find(feedIds.begin(), feedIds.end(), event->feedId) - feedIds.begin();
  };
  std::stable_sort(events_.begin(), events_.end(),
                   [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
}

std::string storyKey(const NewsEvent& event) {
  if (!event.item) return {};
  auto value = [&](const char* name) {
    auto found = event.item->values.find(name);
    return found == event.item->values.end() ? std::string() : found->second;
  };
  for (const char* name : {"guid", "link"})
    if (std::string id = value(name); !id.empty()) return name + (":" + id);
  return "text:" + value("title") + "\n" + value("description");
}

std::string storyTitle(const NewsEvent& event) {
  if (event.item) {
    auto title = event.item->values.find("title");
    if (title != event.item->values.end())
      if (std::string text = plainText(title->second); !text.empty()) return text;
  }
  return event.keywordUtf8;
}

bool NewsManager::leaveOut(const std::set<std::string>& told) {
  auto isTold = [&](const std::shared_ptr<NewsEvent>& event) { return told.count(storyKey(*event)) > 0; };
  // all_of is true on an empty list, so with no events this returns false and removes nothing.
  if (std::all_of(events_.begin(), events_.end(), isTold)) return false;
  events_.erase(std::remove_if(events_.begin(), events_.end(), isTold), events_.end());
  return true;
}

void NewsManager::shuffle(uint32_t& state) {
  const int n = static_cast<int>(events_.size());
  // Each position in turn is swapped with one drawn between 0 and n - 1 from state. With no events
  // the loop never runs.
  for (int i = 0; i < n; ++i) std::swap(events_[i], events_[randomInRange(n - 1, 0, state)]);
}

std::shared_ptr<NewsEvent> NewsManager::current() const {
  // Any negative index, including the default -1, gives null.
  if (currentIndex_ < 0 || currentIndex_ >= static_cast<int>(events_.size())) return nullptr;
  return events_[static_cast<size_t>(currentIndex_)];
}
