#include "net/feed_loader.h"

#include <tinyxml2.h>

#include <map>

#include "net/feed_parser.h"
#include "net/file_getter.h"
#include "net/file_writer.h"
#include "platform/debug_print.h"
#include "serializer/document.h"
#include "serializer/exception.h"

namespace ember::rss {
namespace {

constexpr int feedTimeLimitMs = 30000;

std::string requiredText(Serializer::ElementReader& feed, const char* name) {
  Serializer::ElementReader* child = feed.getChild(name);
  if (!child) throw ember::Exception(std::string("Node not found: ") + name);
  std::string text;
  child->readText(&text);
  return text;
}

// Whether the content is a feed with at least one story: only such
// a download may replace a feed's offline copy (an empty channel would cost
// every later offline run its news, or its palette).
bool carriesItems(const ContentBuffer& content) {
  ChannelList channels;
  try {
    FeedParser().parse(content, &channels);
  } catch (const std::exception&) {
    return false;
  }
  for (const auto& channel : channels)
    if (!channel->items.empty()) return true;
  return false;
}

}  // namespace

struct FeedLoader::FeedLoaderImp : tasks::TaskListener {
  tasks::TaskManager taskManager;
  std::map<std::string, std::shared_ptr<FeedDownload>> feeds;
  std::vector<std::string> order;  // the ids as first listed
  long transferTimeoutMs = FileGetter::defaultTransferTimeoutMs;
  size_t maxBytes = DownloadTask::maxFeedBytes;
  bool online = true;

  void onTaskEvent(const int& event, const std::string& id, tasks::Task* task) override {
    debugPrint("EVENT: %s : %s\n", tasks::taskEventName(event), id.c_str());
    if (event != tasks::TASK_READY) return;
    auto found = feeds.find(id);
    if (found == feeds.end() || found->second->task.get() != task) return;
    refreshOfflineCopy(*found->second);
  }

  // A download that parsed as a feed with stories becomes the new offline copy,
  // byte for byte; anything else leaves the copy alone and is replaced by
  // it, so the show still has this feed's news.
  static void refreshOfflineCopy(FeedDownload& feed) {
    DownloadTask& task = *feed.task;
    // A task ended by an exception has no content to look at.
    if (!task.isDone() || task.triedOffline()) return;
    const ContentBuffer content = task.content();
    if (carriesItems(content)) {
      if (!feed.offlinePath.empty()) writeFile(feed.offlinePath, content.bytes(), content.size);
    } else if (!feed.offlinePath.empty()) {
      noticePrint("Feed %s gave no RSS; using its offline copy.\n", feed.url.c_str());
      task.loadOffline();
    }
  }
};

FeedLoader::FeedLoader() : imp_(std::make_unique<FeedLoaderImp>()) {
  imp_->taskManager.addListener(imp_.get());
}

FeedLoader::~FeedLoader() = default;

void FeedLoader::loadFeedList(const std::string& path) {
  Serializer::DocumentFileReader document(path);
  Serializer::ElementReader* root = document.getChild("feeds");
  if (!root) throw ember::Exception("Node not found: feeds");
  // Every element child named feed; comments and other elements between
  // them are passed over.
  for (auto* element = root->node()->FirstChildElement("feed"); element;
       element = element->NextSiblingElement("feed")) {
    Serializer::ElementReader feed("feed", element, root);
    const std::string id = requiredText(feed, "id");
    feed.rewind();
    const std::string url = requiredText(feed, "url");
    feed.rewind();
    std::string offline;
    if (Serializer::ElementReader* child = feed.getChild("offline")) child->readText(&offline);
    feed.rewind();
    addFeed(id, url, offline.empty() ? nullptr : offline.c_str());
    if (Serializer::ElementReader* child = feed.getChild("language"))
      child->readText(&imp_->feeds[id]->language);
  }
}

void FeedLoader::addFeed(const std::string& id, const std::string& url, const char* offlinePath) {
  debugPrint("Add feed: %s url:%s\n", id.c_str(), url.c_str());
  auto feed = std::make_shared<FeedDownload>();
  feed->url = url;
  if (offlinePath) feed->offlinePath = offlinePath;
  feed->task = std::make_shared<DownloadTask>(url, feedTimeLimitMs, offlinePath);
  feed->task->setId(id);
  feed->task->setTransferLimits(imp_->transferTimeoutMs, imp_->maxBytes);
  if (imp_->feeds.count(id) == 0) imp_->order.push_back(id);
  imp_->feeds[id] = feed;
}

void FeedLoader::startDownloads() {
  for (const auto& [id, feed] : imp_->feeds) {
    feed->task->setOnline(imp_->online);
    imp_->taskManager.addTask(feed->task);
  }
}

bool FeedLoader::hasFeed(const std::string& id) const { return imp_->feeds.count(id) != 0; }

const std::vector<std::string>& FeedLoader::feedIds() const { return imp_->order; }

std::string FeedLoader::feedLanguage(const std::string& id) const {
  auto found = imp_->feeds.find(id);
  return found == imp_->feeds.end() ? std::string() : found->second->language;
}

ContentBuffer FeedLoader::feedContent(const std::string& id) const {
  auto found = imp_->feeds.find(id);
  if (found == imp_->feeds.end()) return {};
  return found->second->task->content();
}

tasks::TaskManager& FeedLoader::taskManager() { return imp_->taskManager; }

void FeedLoader::setOnline(bool online) { imp_->online = online; }

void FeedLoader::setTransferLimits(long timeoutMs, size_t maxBytes) {
  imp_->transferTimeoutMs = timeoutMs;
  imp_->maxBytes = maxBytes;
}

}  // namespace ember::rss
