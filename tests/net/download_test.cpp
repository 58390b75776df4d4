// DownloadTask and ContentCache against a real loopback server and real
// files.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "loopback_server.h"
#include "net/content_cache.h"
#include "net/download_task.h"
#include "tasks/task_manager.h"
#include "platform/platform.h"
#include "platform/platform_state.h"
#include "support/temp_dir.h"
#include "tasks/task_polling.h"

namespace {

// Runs one task to its report; false after half a minute.
bool run(const std::shared_ptr<DownloadTask>& task) {
  tasks::TaskManager manager;
  manager.addTask(task);
  return pollUntilIdle(manager, std::chrono::seconds(30));
}

TEST(DownloadTask, ContentOnlyWhenReady) {
  DownloadTask task("http://127.0.0.1:1/", 30000, nullptr);
  try {
    task.content();
    ADD_FAILURE();
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "Trying to fetch content before download is ready.");
  }
}

TEST(DownloadTask, DownloadIsZeroTerminated) {
  LoopbackServer server;
  auto task = std::make_shared<DownloadTask>(server.url("/feed.xml"), 30000, nullptr);
  ASSERT_TRUE(run(task));
  const ContentBuffer content = task->content();
  EXPECT_EQ(content.view(), LoopbackServer::goodFeed());
  EXPECT_EQ(content.bytes()[content.size], '\0');
  EXPECT_FALSE(task->loadedOffline());
}

TEST(DownloadTask, MarkerPageWithoutOfflineCopyStaysTheContent) {
  LoopbackServer server;
  auto task = std::make_shared<DownloadTask>(server.url("/marker"), 30000, nullptr);
  ASSERT_TRUE(run(task));
  EXPECT_EQ(task->content().view().substr(0, 11), LoopbackServer::marker);
}

TEST(DownloadTask, ATransferInProgressIsGivenUpWhenItsManagerGoes) {
  LoopbackServer server;
  auto task = std::make_shared<DownloadTask>(server.url("/drip"), 0, "offline.xml");
  task->setTransferLimits(600000, 1 << 20);  // the limits would never end it
  {
    tasks::TaskManager manager;
    manager.addTask(task);
    manager.update();
    while (server.drips() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The manager returned: the transfer was cut, neither finished nor
  // replaced by the (missing) offline copy.
  EXPECT_TRUE(task->stopRequested());
  EXPECT_FALSE(task->isDone());
  EXPECT_FALSE(task->loadedOffline());
}

TEST(DownloadTask, OfflineCopies) {
  TempDir dir;
  dir.write("empty.xml", "");
  auto task = std::make_shared<DownloadTask>(LoopbackServer::deadUrl(), 30000, "empty.xml");
  ASSERT_TRUE(run(task));
  EXPECT_TRUE(task->loadedOffline());
  EXPECT_EQ(task->content().size, 0u);

  // A missing offline copy costs that feed its news, not the show: it is
  // told, and the task ends as ready, with nothing.
  auto missing = std::make_shared<DownloadTask>(LoopbackServer::deadUrl(), 30000, "missing.xml");
  testing::internal::CaptureStderr();
  ASSERT_TRUE(run(missing));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Could not read missing.xml"),
            std::string::npos);
  EXPECT_FALSE(platform::quitPosted());
  EXPECT_TRUE(missing->content().empty());
}

TEST(DownloadTask, OfflineNothingIsFetchedEvenFromALiveServer) {
  LoopbackServer server;
  TempDir dir;
  dir.write("copy.xml", "the offline copy");
  auto feed = std::make_shared<DownloadTask>(server.url("/feed.xml"), 30000, "copy.xml");
  feed->setOnline(false);
  ASSERT_TRUE(run(feed));
  EXPECT_TRUE(feed->loadedOffline());
  EXPECT_EQ(std::string(feed->content().bytes(), feed->content().size), "the offline copy");

  ContentCache cache;
  cache.setOnline(false);
  ContentBuffer picture;
  cache.get(server.url("/picture.png"), &picture);
  EXPECT_TRUE(picture.empty());
  EXPECT_FALSE(std::filesystem::exists("cache"));
}

TEST(ContentCache, FetchesEachUrlOnceIntoItsOwnFile) {
  LoopbackServer server;
  TempDir dir;
  ContentCache cache;
  const std::string one = server.url("/picture.png");
  const std::string two = server.url("/other/picture.png");
  EXPECT_FALSE(cache.isReady(one));
  EXPECT_FALSE(cache.isReady(one));  // asking made no entry

  ContentBuffer first, second;
  cache.get(one, &first);
  cache.get(two, &second);
  EXPECT_TRUE(cache.isReady(one));
  EXPECT_EQ(first.view(), std::string("\x89PNG one", 8));
  EXPECT_EQ(second.view(), std::string("\x89PNG two", 8));
  // Same last segment, different files; the cache directory was made.
  EXPECT_NE(cache.cachePath(one), cache.cachePath(two));
  EXPECT_EQ(dir.read(cache.cachePath(one)), std::string("\x89PNG one", 8));
  EXPECT_EQ(dir.read(cache.cachePath(two)), std::string("\x89PNG two", 8));

  // A second run finds the file on disk without the server.
  ContentCache later;
  dir.write(later.cachePath(one), "from disk");
  ContentBuffer cached;
  later.get(one, &cached);
  EXPECT_EQ(cached.view(), "from disk");
}

TEST(ContentCache, ACacheThatCannotBeWrittenIsToldOnceAndThePicturesStillCome) {
  LoopbackServer server;
  TempDir dir;
  // A file where the folder should be: no file can be made inside it (even
  // by root, who may write a read-only folder).
  dir.write("blocked", "");
  ContentCache cache("blocked");
  testing::internal::CaptureStderr();
  ContentBuffer first, second;
  cache.get(server.url("/picture.png"), &first);
  cache.get(server.url("/other/picture.png"), &second);
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(first.view(), std::string("\x89PNG one", 8));
  EXPECT_EQ(second.view(), std::string("\x89PNG two", 8));
  EXPECT_FALSE(platform::quitPosted());
  const size_t at = told.find("Could not write blocked/");
  ASSERT_NE(at, std::string::npos) << told;
  EXPECT_EQ(told.find("Could not write", at + 1), std::string::npos) << told;
}

TEST(ContentCache, FailedFetchesAreNotRetriedNorStored) {
  LoopbackServer server;
  TempDir dir;
  ContentCache cache;
  cache.setTransferLimits(500, 4096);
  for (const char* path : {"/404", "/big", "/drip", "/loop"}) {
    ContentBuffer content;
    cache.get(server.url(path), &content);
    EXPECT_TRUE(content.empty()) << path;
    EXPECT_TRUE(cache.isReady(server.url(path)));
    EXPECT_FALSE(std::filesystem::exists(cache.cachePath(server.url(path)))) << path;
  }
}

TEST(ContentCache, CacheFileNames) {
  ContentCache cache("cache");
  const std::string hostile = "http://a/../../etc/passwd";
  const std::string path = cache.cachePath(hostile);
  EXPECT_EQ(path.rfind("cache/", 0), 0u);
  EXPECT_EQ(path.find("..", 6), std::string::npos);
  EXPECT_EQ(path.size(), 6u + 16u);
  EXPECT_EQ(cache.cachePath("https://x/y/Photo.JPG?size=2").substr(22), ".JPG");
  EXPECT_EQ(cache.cachePath("http://x/y.php?img=a.png").size(), 22u);
  EXPECT_EQ(cache.cachePath("http://x.png/y"), cache.cachePath("http://x.png/y"));
  EXPECT_EQ(cache.cachePath("http://x.png/y").size(), 22u);
}

TEST(ContentCache, LocalPathsAndFileAddresses) {
  TempDir dir;
  dir.write("data/pictures/a.png", "local bytes");
  ContentCache cache;
  const std::string absolute = "file://" + (dir.path() / "data/pictures/a.png").string();
  const std::vector<std::string> urls = {"data/pictures/a.png", "file:data/pictures/a.png",
                                "file://data/pictures/a.png",
                                absolute};
  for (const std::string& url : urls) {
    ContentBuffer content;
    cache.get(url, &content);
    EXPECT_EQ(content.view(), "local bytes") << url;
  }
  // A capital scheme is not a web address: it is read as a (missing) local
  // file, which gives no picture and does not end the show.
  ContentBuffer content;
  testing::internal::CaptureStderr();
  cache.get("HTTP://127.0.0.1/x.png", &content);
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(content.empty());
  EXPECT_FALSE(platform::quitPosted());
  EXPECT_FALSE(std::filesystem::exists("cache"));
}

}  // namespace
