// Parses every finished feed download into channels and hands each channel
// to the listeners subscribed to that feed's id.
#pragma once

#include <memory>
#include <string>

#include "net/feed_listener.h"
#include "net/feed_loader.h"

namespace ember::rss {

class FeedManager {
 public:
  FeedManager();
  ~FeedManager();
  FeedManager(const FeedManager&) = delete;
  FeedManager& operator=(const FeedManager&) = delete;

  // Listeners of one id are called in the order they subscribed.
  void addFeedListener(const std::string& feedId, FeedListener* listener);
  bool hasFeed(const std::string& id) const;
  // Whether the feed's download has ended and been handed over, whatever
  // came of it.
  bool reported(const std::string& id) const;
  FeedLoader& loader();
  // The channels of the feed's last download; empty before it arrived.
  ChannelList channels(const std::string& feedId) const;

 private:
  struct FeedManagerImp;
  std::unique_ptr<FeedManagerImp> imp_;
};

}  // namespace ember::rss
