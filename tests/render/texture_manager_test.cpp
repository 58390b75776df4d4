#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <thread>

#include "gl_fixture.h"
#include "picture_files.h"
#include "platform/platform.h"
#include "render/texture_manager.h"
#include "render/texture_proxy.h"
#include "render/vela_texture.h"
#include "support/temp_dir.h"

using TextureManagerTest = RenderTest;

namespace {

std::string pngOf(int width, int height) {
  std::vector<uint8_t> rgba(size_t(width) * height * 4, 200);
  std::vector<uint8_t> file = encodePicture("png", width, height, rgba);
  return std::string(file.begin(), file.end());
}

// Polls the manager like the driver does, until the proxy is ready or the
// loads have all ended.
std::shared_ptr<ember::VelaTexture> waitFor(ember::TextureManager& manager,
                                            ember::TextureProxy& proxy) {
  const uint32_t start = platform::realTickCount();
  while (platform::realTickCount() - start < 15000) {
    manager.update();
    if (auto texture = proxy.current()) return texture;
    if (manager.loadQueue().pendingCount() == 0 && manager.loadQueue().runningCount() == 0)
      return proxy.current();
    platform::sleepMs(5);
  }
  return nullptr;
}

// A loopback web server for the duration of a test.
class PictureServer {
 public:
  PictureServer() {
    server_.Get("/picture.png", [this](const httplib::Request&, httplib::Response& response) {
      ++requests;
      response.set_content(pngOf(6, 3), "image/png");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~PictureServer() {
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  std::atomic<int> requests{0};

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace

TEST_F(TextureManagerTest, TwoRequestsForOneNameShareOneProxyAndOneLoad) {
  TempDir dir;
  dir.write("data/brush.tga", pngOf(4, 2));  // any format decodes whatever the name
  ember::TextureManager manager("cache");
  auto first = manager.getTexture("brush");
  auto second = manager.getTexture("brush");
  EXPECT_EQ(first, second);
  EXPECT_EQ(manager.loadQueue().pendingCount(), 1u);
  EXPECT_EQ(first->current(), nullptr);  // no placeholder while loading

  auto texture = waitFor(manager, *first);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->size().width, 4u);
  EXPECT_EQ(first->current(), texture);  // the same texture from then on
}

TEST_F(TextureManagerTest, MissingAndUndecodableFilesEndTheirLoads) {
  TempDir dir;
  dir.write("data/junk.tga", "no picture here");
  ember::TextureManager manager("cache");
  auto missing = manager.getTexture("missing");
  auto junk = manager.getTexture("junk");
  testing::internal::CaptureStderr();
  EXPECT_EQ(waitFor(manager, *missing), nullptr);  // stays on its placeholder
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Texture: data/missing.tga not found."), std::string::npos);
  // A file that exists but does not decode gives an empty texture.
  auto texture = waitFor(manager, *junk);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->glTexture(), 0u);
  EXPECT_EQ(manager.getTexture("missing"), missing);  // never tried again
  EXPECT_EQ(manager.loadQueue().pendingCount(), 0u);
}

TEST_F(TextureManagerTest, PicturesByUrlAreDownloadedOnceIntoTheCache) {
  TempDir dir;
  PictureServer server;
  ember::TextureManager manager("cache");
  auto proxy = manager.getTexture(server.url("/picture.png"));
  auto texture = waitFor(manager, *proxy);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->size().width, 6u);
  EXPECT_EQ(texture->size().height, 3u);
  EXPECT_EQ(server.requests.load(), 1);
  EXPECT_EQ(manager.getTexture(server.url("/picture.png")), proxy);
  // A URL and a name never share an entry.
  EXPECT_NE(manager.getTexture("picture"), proxy);
  EXPECT_EQ(manager.proxyCount(), 2u);
}
