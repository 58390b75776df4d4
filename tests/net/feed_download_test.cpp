// Feeds downloaded from a real loopback server, good and broken: what the
// listeners receive and what the offline copy holds afterwards.
#include <gtest/gtest.h>

#include <chrono>

#include "loopback_server.h"
#include "net/feed_manager.h"
#include "support/temp_dir.h"
#include "tasks/task_polling.h"

namespace {

using ember::rss::Channel;
using ember::rss::FeedListener;
using ember::rss::FeedManager;

// Each case starts from this copy; its title "Offline" tells it apart from the live feed's "Live".
const std::string offlineFeed =
    "<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel><title>Offline</title>"
    "<item><title>Kept story</title></item></channel></rss>\n";

// Records each channel it receives as "feedId:title", in arrival order.
class TitleListener : public FeedListener {
 public:
  void onChannel(const std::string& feedId, const std::shared_ptr<Channel>& channel) override {
    titles.push_back(feedId + ":" + channel->value("title"));
  }
  std::vector<std::string> titles;
};

// Starts the downloads and polls until every one was reported; false when
// that takes longer than ten seconds.
bool runDownloads(FeedManager& feeds) {
  feeds.loader().startDownloads();
  // Polls the loader's own task manager, not a separate one, so the tasks started above are the
  // ones awaited.
  return pollUntilIdle(feeds.loader().taskManager(), std::chrono::seconds(10));
}

TEST(FeedDownload, GoodAndBrokenServers) {
  LoopbackServer server;
  struct Case {
    std::string url;
    std::string heard;        // the channel title the listener receives
    std::string offlineAfter;  // the offline copy afterwards
  };
  const std::string good = LoopbackServer::goodFeed();
  const Case cases[] = {
      {server.url("/feed.xml"), "Live", good},
      {server.url("/redirect/3"), "Live", good},
      {server.url("/404"), "Offline", offlineFeed},
      {server.url("/500"), "Offline", offlineFeed},
      {server.url("/empty"), "Offline", offlineFeed},
      {server.url("/marker"), "Offline", offlineFeed},
      {server.url("/html"), "Offline", offlineFeed},
      {server.url("/nostories"), "Offline", offlineFeed},  // RSS, but nothing to tell
      {server.url("/loop"), "Offline", offlineFeed},
      {server.url("/drip"), "Offline", offlineFeed},
      {server.url("/big"), "Offline", offlineFeed},
      {LoopbackServer::deadUrl(), "Offline", offlineFeed},
  };
  for (const Case& c : cases) {
    // A fresh directory per case, so no offline copy written by one case reaches the next.
    TempDir dir;
    dir.write("offline/feed.xml", offlineFeed);
    FeedManager feeds;
    TitleListener listener;
    feeds.addFeedListener("main_0", &listener);
    feeds.loader().setTransferLimits(500, 4096);
    feeds.loader().addFeed("main_0", c.url, "offline/feed.xml");
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(runDownloads(feeds)) << c.url;
    // Cut by the limits (half a second), far from the 30 s default, with
    // room for a busy machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << c.url;
    // Exactly one channel must be heard per case, never both the live and the offline one.
    EXPECT_EQ(listener.titles, std::vector<std::string>{"main_0:" + c.heard}) << c.url;
    EXPECT_EQ(dir.read("offline/feed.xml"), c.offlineAfter) << c.url;
    // Only feed.xml may remain in the offline folder once a download ends, whether it succeeded or
    // failed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "offline"),
                            std::filesystem::directory_iterator()),
              1)
        << "temporary files left behind for " << c.url;
  }
}

TEST(FeedDownload, NothingUsableAndNoOfflineCopyReachesNoListener) {
  LoopbackServer server;
  for (const std::string& url : {LoopbackServer::deadUrl(), server.url("/html")}) {
    TempDir dir;
    FeedManager feeds;
    TitleListener listener;
    feeds.addFeedListener("main_0", &listener);
    // nullptr means the feed has no offline copy to fall back on.
    feeds.loader().addFeed("main_0", url, nullptr);
    // Not yet reported before the downloads run; the check after them shows that a failure still
    // counts as reported.
    EXPECT_FALSE(feeds.reported("main_0"));
    ASSERT_TRUE(runDownloads(feeds));
    EXPECT_TRUE(listener.titles.empty()) << url;
    EXPECT_TRUE(feeds.channels("main_0").empty());
    // Whoever waits for this feed can stop waiting.
    EXPECT_TRUE(feeds.reported("main_0"));
  }
}

TEST(FeedDownload, AMissingOfflineCopyIsToldOnce) {
  TempDir dir;
  FeedManager feeds;
  feeds.loader().addFeed("main_0", LoopbackServer::deadUrl(), "offline/none.xml");
  testing::internal::CaptureStderr();
  ASSERT_TRUE(runDownloads(feeds));
  const std::string notices = testing::internal::GetCapturedStderr();
  const std::string missing = "Could not read offline/none.xml: No such file or directory.\n";
  // Searching again after the first match shows the notice was written only once.
  const size_t first = notices.find(missing);
  EXPECT_NE(first, std::string::npos) << notices;
  EXPECT_EQ(notices.find(missing, first + 1), std::string::npos) << notices;
  EXPECT_TRUE(feeds.reported("main_0"));
}

TEST(FeedDownload, ListenersBySubscriptionThenChannelsInDocumentOrder) {
  TempDir dir;
  dir.write("two.xml",
            "<rss version=\"2.0\"><channel><title>A</title></channel>"
            "<channel><title>B</title></channel></rss>");
  dir.write("one.xml", offlineFeed);
  FeedManager feeds;
  std::vector<std::string> log;
  // Both loggers append to one shared vector, so the order across listeners is visible.
  struct Logger : FeedListener {
    Logger(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(l) {}
    void onChannel(const std::string& id, const std::shared_ptr<Channel>& channel) override {
      log.push_back(name + ":" + id + ":" + channel->value("title"));
    }
    std::string name;
    std::vector<std::string>& log;
  } first("first", log), second("second", log);
  feeds.addFeedListener("main_1", &first);
  feeds.addFeedListener("main_1", &second);
  // main_2 never gets a feed, so second hears only main_1.
  feeds.addFeedListener("main_2", &second);
  const std::string dead = LoopbackServer::deadUrl();
  feeds.loader().addFeed("main_1", dead, "one.xml");
  // The later entry of an id replaces the earlier one.
  feeds.loader().addFeed("main_1", dead, "two.xml");
  ASSERT_TRUE(runDownloads(feeds));
  // Listeners are called in subscription order, and each receives all of the feed's channels, A
  // then B, before the next listener starts.
  EXPECT_EQ(log, (std::vector<std::string>{"first:main_1:A", "first:main_1:B",
                                           "second:main_1:A", "second:main_1:B"}));
  // Both channels of the replacing file are kept for the id.
  EXPECT_EQ(feeds.channels("main_1").size(), 2u);
  // An offline copy that was used is not written back.
  EXPECT_EQ(dir.read("one.xml"), offlineFeed);
}

TEST(FeedList, ReadsFeedsAndRejectsIncompleteOnes) {
  TempDir dir;
  // The comment and the unrelated <other/> element are passed over, and an empty offline element
  // still gives a valid feed.
  dir.write("data/feeds.xml",
            "<feeds><!-- the news -->\n"
            "<feed><id>main_0</id><url>http://127.0.0.1:1/a</url><offline>o.xml</offline></feed>\n"
            "<other/>\n"
            "<feed><id>kuler</id><url>http://127.0.0.1:1/b</url><offline></offline></feed>\n"
            "</feeds>");
  FeedManager feeds;
  // Called without a file name, it reads data/feeds.xml, written above.
  feeds.loader().loadFeedList();
  EXPECT_TRUE(feeds.hasFeed("main_0"));
  EXPECT_TRUE(feeds.hasFeed("kuler"));
  EXPECT_FALSE(feeds.hasFeed("main_1"));

  // Each text lacks one required node; the error message must name exactly that node.
  const std::pair<std::string, std::string> broken[] = {
      {"<feeds><feed><url>u</url></feed></feeds>", "Node not found: id"},
      {"<feeds><feed><id>x</id></feed></feeds>", "Node not found: url"},
      {"<list/>", "Node not found: feeds"},
  };
  for (const auto& [text, message] : broken) {
    dir.write("bad.xml", text);
    FeedManager other;
    try {
      other.loader().loadFeedList("bad.xml");
      // Reached only if loading did not throw.
      ADD_FAILURE() << text;
    } catch (const std::exception& error) {
      EXPECT_EQ(std::string(error.what()), message);
    }
  }
}

}  // namespace
