// The channel's web server, on the loopback, asked what a browser and an
// intruder would ask.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>

#include "net/channel_server.h"
#include "support/temp_dir.h"

namespace {

using ember::net::channelFile;
using ember::net::ChannelServer;

// Builds a channel folder with a playlist, a segment, a hidden lock file and a subfolder, beside a
// secret file outside it, plus a link inside the folder that points at the secret.
class ChannelServerTest : public ::testing::Test {
 protected:
  ChannelServerTest() {
    dir_.write("secret.txt", "outside the channel");
    dir_.write("channel/index.html", "<!DOCTYPE html><title>page</title>");
    dir_.write("channel/live.m3u8", "#EXTM3U\n");
    dir_.write("channel/live00001.ts", std::string(188, 'G'));
    dir_.write("channel/.channel.lock", "");
    dir_.write("channel/sub/live1.vtt", "WEBVTT\n");
    // The link is made after secret.txt exists and leads out of the folder, so a request for it
    // tests escaping through a symlink.
    std::filesystem::create_symlink(dir_.path() / "secret.txt", folder() / "away.txt");
  }
  std::filesystem::path folder() const { return dir_.path() / "channel"; }

  TempDir dir_;
};

// channelFile maps a request path to a file inside the folder, or to nothing when the path is
// refused.
TEST_F(ChannelServerTest, NamesOnlyPlainFilesInsideTheFolder) {
  struct Case {
    const char* path;
    const char* file;  // null: refused
  };
  const Case cases[] = {
      {"/", "index.html"},
      {"/live.m3u8", "live.m3u8"},
      {"/sub/live1.vtt", "sub/live1.vtt"},
      {"/sub", nullptr},                 // a folder is never listed
      {"/sub/", nullptr},
      {"/../secret.txt", nullptr},
      {"/sub/../../secret.txt", nullptr},
      {"/sub/../live.m3u8", nullptr},    // no dots at all, even harmless ones
      {"//etc/passwd", nullptr},
      {"/etc/passwd", nullptr},
      {"/.channel.lock", nullptr},       // hidden
      {"/away.txt", nullptr},            // a link that leads out
      {"/live.m3u8\\..\\x", nullptr},
      {"live.m3u8", nullptr},
      {"/missing.ts", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto file = channelFile(folder(), c.path);
    if (c.file) {
      ASSERT_TRUE(file);
      // The expected file is canonicalised, so a granted path must come back in canonical form.
      EXPECT_EQ(*file, std::filesystem::canonical(folder() / c.file));
    } else {
      // gtest evaluates the streamed message only on failure, which is exactly when file holds a
      // value, so *file prints the path wrongly granted.
      EXPECT_FALSE(file) << *file;
    }
  }
}

TEST_F(ChannelServerTest, AnswersGetAndHeadWithTheRightTypesAndRefusesTheRest) {
  // Port 0 leaves the choice to the system; the client connects to whatever port() reports.
  ChannelServer server(folder(), "127.0.0.1", 0);
  httplib::Client client("127.0.0.1", server.port());

  struct Case {
    const char* path;
    int status;
    const char* type;
  };
  const Case gets[] = {
      {"/", 200, "text/html; charset=utf-8"},
      {"/live.m3u8", 200, "application/vnd.apple.mpegurl"},
      {"/live00001.ts", 200, "video/mp2t"},
      {"/sub/live1.vtt", 200, "text/vtt; charset=utf-8"},
      {"/../secret.txt", 404, nullptr},
      {"/%2e%2e/secret.txt", 404, nullptr},
      {"/sub/", 404, nullptr},
  };
  for (const Case& c : gets) {
    SCOPED_TRACE(c.path);
    const auto response = client.Get(c.path);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, c.status) << response->body;
    if (c.type) {
      EXPECT_EQ(response->get_header_value("Content-Type"), c.type);
    }
    // Whatever the status, no body may carry the secret file's text.
    EXPECT_EQ(response->body.find("outside the channel"), std::string::npos);
  }
  // The playlist must be sent with no-cache so each request fetches it afresh.
  EXPECT_EQ(client.Get("/live.m3u8")->get_header_value("Cache-Control"), "no-cache");

  const auto head = client.Head("/live00001.ts");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->status, 200);
  // HEAD gives the status of a GET with an empty body.
  EXPECT_TRUE(head->body.empty());

  for (const auto& response : {client.Post("/live.m3u8", "x", "text/plain"), client.Put("/new.ts", "x", "text/plain"),
                               client.Delete("/live.m3u8"), client.Options("/")}) {
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 405);
    EXPECT_EQ(response->get_header_value("Allow"), "GET, HEAD");
  }
  // The refused methods changed nothing on disk: the playlist is still there and no new.ts was
  // made.
  EXPECT_TRUE(std::filesystem::exists(folder() / "live.m3u8"));
  EXPECT_FALSE(std::filesystem::exists(folder() / "new.ts"));
}

TEST_F(ChannelServerTest, APortInUseIsAClearError) {
  ChannelServer first(folder(), "127.0.0.1", 0);
  try {
    // Binding the port the first server holds must throw; reaching the next line means the
    // constructor succeeded.
    ChannelServer second(folder(), "127.0.0.1", first.port());
    ADD_FAILURE() << "two servers on one port";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("cannot serve the channel on 127.0.0.1:"), std::string::npos);
  }
}

}  // namespace
