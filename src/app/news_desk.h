// Where the news comes in and the broadcast is written: the feeds, the word
// lists, the news events, the canned lines and the show generator. The show's
// world holds one; --generate-only uses one on its own, without a display.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "net/feed_manager.h"
#include "news/news_manager.h"
#include "news/show_generator.h"
#include "news/speech_lines.h"
#include "news/word_lists.h"

namespace ember {
class TextureManager;
}

class NewsDesk {
 public:
  // Reads the word lists (Serializer::Exception when they cannot be read).
  // Stories ask `textures` for their pictures (none when null); `seed`
  // starts the content choices, the news order and the canned lines.
  NewsDesk(ember::TextureManager* textures, uint32_t seed);

  // Where the news comes from: a feed list (data/feeds.xml by default), or
  // these web addresses instead of any list. Set before subscribing.
  void setFeedList(const std::string& path) { feedList_ = path; }
  void setFeedUrls(std::vector<std::string> urls) { feedUrls_ = std::move(urls); }
  // Reads the feed list (or takes the addresses) and subscribes the news to
  // every feed but the colour feed "kuler", and `palette` (when given) to
  // that one.
  void subscribe(ember::rss::FeedListener* palette);
  // The language of the show's own lines (a language tag); empty: the
  // commonest language of its stories.
  void setShowLanguage(const std::string& language) { generator_.setLanguage(language); }
  // Off, every feed comes from its offline copy. On by default.
  void setOnline(bool online) { feeds_.loader().setOnline(online); }
  // Starts every feed's download.
  void startDownloads() { feeds_.loader().startDownloads(); }
  // Hands finished downloads over (main thread).
  void poll() { feeds_.loader().taskManager().update(); }
  // Whether every download has been handed over.
  bool downloadsDone();
  // The news feeds of the list, and how many of them have answered
  // (downloaded, failed, or read from their offline copy).
  int feedsListed() const;
  int feedsAnswered() const;
  // Reads data/lines.xml.
  void loadLines();
  // Writes the broadcast (data/generated.xml) from the news in the order of
  // the feed list, shuffled by the seed; the number of stories told, or -1
  // when the file could not be written. Throws the configuration's errors.
  // Stories of `told` (by storyKey) are left out while others exist; when
  // none does, all play and the greeting says nothing is new.
  int writeShow(const std::string& fileName = "data/generated.xml");
  // The stories of an earlier round of a looping show. Set before writeShow.
  void setToldBefore(std::set<std::string> told) { toldBefore_ = std::move(told); }
  // The language of the written broadcast (see ShowGenerator::language).
  const std::string& showLanguage() const { return generator_.language(); }
  // The stories the written broadcast tells, in its order.
  std::vector<std::shared_ptr<NewsEvent>> toldStories() const;

  ember::rss::FeedManager& feeds() { return feeds_; }
  NewsManager& news() { return news_; }
  const WordLists& wordLists() const { return wordLists_; }
  SpeechLines& lines() { return lines_; }

 private:
  uint32_t seed_;
  std::string feedList_ = "data/feeds.xml";
  std::vector<std::string> feedUrls_;
  std::vector<std::string> newsFeeds_;  // in the list's order
  std::set<std::string> toldBefore_;
  int told_ = 0;
  ember::rss::FeedManager feeds_;
  WordLists wordLists_;
  NewsManager news_;
  SpeechLines lines_;
  ShowGenerator generator_;
};
