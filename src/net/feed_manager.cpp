/*
 * Owns a FeedLoader and registers on its task manager behind the loader's own listener. Each ready
 * download marks its id reported, is parsed, stored under its id, and handed channel by channel to
 * that id's listeners.
 */
#include "net/feed_manager.h"

#include <map>
#include <set>
#include <vector>

#include "net/feed_parser.h"
#include "platform/debug_print.h"

namespace ember::rss {

struct FeedManager::FeedManagerImp : tasks::TaskListener {
  FeedLoader loader;
  FeedParser parser;
  std::map<std::string, std::vector<FeedListener*>> listeners;
  std::map<std::string, ChannelList> channels;
  std::set<std::string> reported;

  void onTaskEvent(const int& event, const std::string& id, tasks::Task*) override {
    debugPrint("EVENT: %s : %s\n", tasks::taskEventName(event), id.c_str());
    if (event != tasks::TASK_READY) return;
    // Marked before parsing, so an empty or broken download counts as reported too.
    reported.insert(id);
    ChannelList parsed;
    // A broken feed costs its own news only, never the show.
    try {
      const ContentBuffer content = loader.feedContent(id);
      // An empty download keeps the earlier channels and calls no listener.
      if (content.empty()) return;
      parser.parse(content, &parsed);
    } catch (const std::exception& error) {
      noticePrint("Feed %s skipped: %s\n", id.c_str(), error.what());
      return;
    }
    channels[id] = parsed;
    auto subscribed = listeners.find(id);
    if (subscribed == listeners.end()) return;
    // A copy: a listener may subscribe others while it is called.
    const std::vector<FeedListener*> targets = subscribed->second;
    // Each listener gets every channel before the next listener is called.
    for (FeedListener* listener : targets)
      for (const std::shared_ptr<Channel>& channel : parsed) listener->onChannel(id, channel);
  }
};

FeedManager::FeedManager() : imp_(std::make_unique<FeedManagerImp>()) {
  // After the loader's own registration: the loader sees each download first.
  imp_->loader.taskManager().addListener(imp_.get());
}

FeedManager::~FeedManager() = default;

void FeedManager::addFeedListener(const std::string& feedId, FeedListener* listener) {
  // No duplicate check: a listener added twice is called twice.
  imp_->listeners[feedId].push_back(listener);
}

bool FeedManager::hasFeed(const std::string& id) const { return imp_->loader.hasFeed(id); }

bool FeedManager::reported(const std::string& id) const { return imp_->reported.count(id) != 0; }

FeedLoader& FeedManager::loader() { return imp_->loader; }

ChannelList FeedManager::channels(const std::string& feedId) const {
  auto found = imp_->channels.find(feedId);
  // A copy of the list; the channels in it are shared pointers.
  return found == imp_->channels.end() ? ChannelList() : found->second;
}

}  // namespace ember::rss
