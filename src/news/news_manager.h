// Turns the items of the news feeds into news events as the feeds arrive,
// and keeps which event is on screen. Main thread only: channels arrive
// during the frame's task poll.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "net/feed_listener.h"
#include "news/news_event.h"

// What makes a story the same story when a feed is read again: its guid,
// else its link, else its title and text.
std::string storyKey(const NewsEvent& event);
// A story's title as plain text, else its keyword.
std::string storyTitle(const NewsEvent& event);

class NewsManager : public ember::rss::FeedListener {
 public:
  // `textures` (may be null: no pictures) and `wordLists` must outlive the
  // manager.
  NewsManager(const WordLists& wordLists, ember::TextureManager* textures);

  // The language of every story of a feed, whatever the feed says.
  void setFeedLanguage(const std::string& feedId, const std::string& language);
  // One event per item whose description has any text, in arrival order.
  // Its language: the one set for the feed, else the item's, else the
  // channel's, else told from its text.
  void onChannel(const std::string& feedId,
                 const std::shared_ptr<ember::rss::Channel>& channel) override;

  // Puts the events in the order of `feedIds` (events of other feeds last),
  // each feed's in its own order, so that a seeded show does not depend on
  // which feed answered first.
  void orderByFeeds(const std::vector<std::string>& feedIds);
  // Leaves out the stories whose key (see storyKey) is in `told`, unless
  // that would leave none; false when it would, and nothing is left out.
  bool leaveOut(const std::set<std::string>& told);
  // Reorders the events at random, drawing from `state` (the caller's, so
  // that several shuffles in a row give new orders, and a seeded show the
  // same one).
  void shuffle(uint32_t& state);

  const std::vector<std::shared_ptr<NewsEvent>>& events() const { return events_; }
  // The event on screen; -1 (none) until a news layer starts.
  void setCurrent(int index) { currentIndex_ = index; }
  int currentIndex() const { return currentIndex_; }
  // Empty when the index lies outside the events.
  std::shared_ptr<NewsEvent> current() const;

 private:
  // The item's language as set for its feed, else as the item or the
  // channel declares it; empty when none does.
  std::string declaredLanguage(const std::string& feedId, const ember::rss::Channel& channel,
                               const ember::rss::Item& item) const;

  const WordLists& wordLists_;
  ember::TextureManager* textures_;
  std::vector<std::shared_ptr<NewsEvent>> events_;
  std::map<std::string, std::string> feedLanguages_;
  int currentIndex_ = -1;
};
