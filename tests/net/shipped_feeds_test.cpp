// The shipped feed list and its offline copies: every subscribed feed is
// listed, and without a network every one falls back to a copy that gives
// the show its stories and its palette, leaving the copies untouched.
#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "loopback_server.h"
#include "net/feed_manager.h"
#include "net/kuler.h"
#include "support/temp_dir.h"
#include "tasks/task_polling.h"

namespace {

namespace fs = std::filesystem;
using ember::rss::Channel;

const fs::path repository = TAVRIN_SOURCE_DIR;
// The seven news feed ids, each checked in the shipped list and then listened to offline; main_3
// is not among them.
const char* const newsIds[] = {"main_0", "main_1", "main_2", "main_4", "main_5", "main_6", "main_7"};

// Reads the file in binary mode, so the offline copies are compared with the repository's byte for
// byte.
std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// For each feed id, counts the items that have a title and at least three full stops in their
// description, and gathers every non-empty media address so the pictures can be checked against
// the repository.
struct StoryCounter : ember::rss::FeedListener {
  void onChannel(const std::string& id, const std::shared_ptr<Channel>& channel) override {
    for (const auto& item : channel->items) {
      const std::string& description = item->value("description");
      // Sentences are counted as full stops, so "A. B. C." counts 3 and passes, while "A. B"
      // counts 1 and does not.
      const size_t sentences = std::count(description.begin(), description.end(), '.');
      if (!item->value("title").empty() && sentences >= 3) ++stories[id];
      if (!item->mediaUrl.empty()) pictures.push_back(item->mediaUrl);
    }
  }
  std::map<std::string, int> stories;
  std::vector<std::string> pictures;
};

TEST(ShippedFeeds, FallBackToTheOfflineCopiesWithoutNetwork) {
  TempDir dir;
  fs::create_directories(dir.path() / "data");
  // The run works on a copy of the offline directory, so the repository's copies can be compared
  // with it afterwards.
  fs::copy(repository / "data/offline", dir.path() / "data/offline");
  // The shipped list with every address replaced by one that cannot answer.
  {
    // The unmodified list is loaded first, to show that every news id and the kuler id are listed
    // before their addresses are replaced.
    ember::rss::FeedManager probe;
    probe.loader().loadFeedList((repository / "data/feeds.xml").string());
    for (const char* id : newsIds) EXPECT_TRUE(probe.hasFeed(id)) << id;
    EXPECT_TRUE(probe.hasFeed("kuler"));
  }
  std::string list = fileText(repository / "data/feeds.xml");
  const std::string dead = LoopbackServer::deadUrl();
  for (size_t at = list.find("<url>"); at != std::string::npos; at = list.find("<url>", at + 1)) {
    const size_t end = list.find("</url>", at);
    list.replace(at + 5, end - at - 5, dead);
  }
  dir.write("data/feeds.xml", list);

  ember::rss::FeedManager feeds;
  StoryCounter counter;
  ember::Kuler kuler;
  for (const char* id : newsIds) feeds.addFeedListener(id, &counter);
  feeds.addFeedListener("kuler", &kuler);
  feeds.loader().loadFeedList();
  feeds.loader().startDownloads();
  // Every download fails against the dead address, so the fallback has to finish within the
  // ten-second poll, or the test stops here.
  ASSERT_TRUE(pollUntilIdle(feeds.loader().taskManager(), std::chrono::seconds(10)));

  for (const char* id : newsIds) EXPECT_GE(counter.stories[id], 3) << id;
  for (const std::string& picture : counter.pictures) {
    // A leading "file:" is stripped, so "file:data/pictures/x.png" is looked for as
    // data/pictures/x.png under the repository.
    const std::string path = picture.rfind("file:", 0) == 0 ? picture.substr(5) : picture;
    EXPECT_TRUE(fs::is_regular_file(repository / path)) << picture;
  }
  EXPECT_EQ(kuler.received(), 1);
  // The palette's first colour must differ from this fixed value.
  EXPECT_NE(kuler.colour(0), 0xFFBF2A2Au);
  // Each offline copy in the working directory must still match the repository's after the run, so
  // falling back never rewrites them.
  for (const auto& copy : fs::directory_iterator(repository / "data/offline"))
    EXPECT_EQ(dir.read("data/offline/" + copy.path().filename().string()),
              fileText(copy.path()))
        << copy.path();
}

}  // namespace
