// Downloads the feeds listed in data/feeds.xml, each with a DownloadTask on
// the loader's own task manager, and keeps each feed's offline copy fresh.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "net/content_buffer.h"
#include "net/download_task.h"
#include "tasks/task_manager.h"

namespace ember::rss {

// One feed of the list.
struct FeedDownload {
  std::string url;
  std::string offlinePath;  // empty: no offline copy
  std::string language;     // as the list sets it; empty: the feed says
  std::shared_ptr<DownloadTask> task;
};

class FeedLoader {
 public:
  FeedLoader();
  ~FeedLoader();
  FeedLoader(const FeedLoader&) = delete;
  FeedLoader& operator=(const FeedLoader&) = delete;

  // Adds every `feed` of the list (elements id, url and optionally offline
  // and language).
  // Throws when the file cannot be read, has no `feeds` root, or a feed
  // lacks its id or url ("Node not found: ...").
  void loadFeedList(const std::string& path = "data/feeds.xml");
  // Replaces any earlier feed of the same id. `offlinePath` may be null.
  void addFeed(const std::string& id, const std::string& url, const char* offlinePath);
  // Queues every feed's download, in id order.
  void startDownloads();

  bool hasFeed(const std::string& id) const;
  // The ids of the feeds in the order they were first added.
  const std::vector<std::string>& feedIds() const;
  // The language the list sets for the feed; empty when it sets none.
  std::string feedLanguage(const std::string& id) const;
  // The content of the feed's finished download; empty for an unknown id.
  // Throws std::logic_error before the download is ready.
  ContentBuffer feedContent(const std::string& id) const;
  // Polled once per frame; its events run the loader, then the feed manager.
  tasks::TaskManager& taskManager();

  // Off, no feed is downloaded: each comes from its offline copy. On by
  // default; set before the downloads start.
  void setOnline(bool online);
  // Limits of the transfers of feeds added afterwards (tests shorten them).
  void setTransferLimits(long timeoutMs, size_t maxBytes);

 private:
  struct FeedLoaderImp;
  std::unique_ptr<FeedLoaderImp> imp_;
};

}  // namespace ember::rss
