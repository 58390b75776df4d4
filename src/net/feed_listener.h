// Receives the channels of the feeds it subscribed to, on the main thread.
#pragma once

#include <memory>
#include <string>

#include "net/value_set.h"

namespace ember::rss {

class FeedListener {
 public:
  virtual ~FeedListener() = default;
  virtual void onChannel(const std::string& feedId, const std::shared_ptr<Channel>& channel) = 0;
};

}  // namespace ember::rss
