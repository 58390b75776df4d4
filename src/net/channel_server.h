// A small web server for a live channel: the files of its folder (the
// playlists, the segments, the page and its status) over HTTP, from a
// thread of its own. It answers GET and HEAD only, only for plain files
// inside the folder, and never lists a folder.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace ember::net {

class ChannelServer {
 public:
  // Listens on `host`:`port` (0: any free port). Throws std::runtime_error
  // when it cannot.
  ChannelServer(std::filesystem::path folder, const std::string& host, int port);
  // Stops listening and waits for the thread.
  ~ChannelServer();
  ChannelServer(const ChannelServer&) = delete;
  ChannelServer& operator=(const ChannelServer&) = delete;

  int port() const { return port_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
  std::thread thread_;
};

// The file of `folder` that the (decoded) request path names, or none: a
// path of plain names below the folder, none of them empty, "." or ".."
// or hidden; "/" names "index.html". It must be a regular file.
std::optional<std::filesystem::path> channelFile(const std::filesystem::path& folder,
                                                 const std::string& requestPath);
// The content type a channel file is served with.
std::string channelContentType(const std::filesystem::path& file);

}  // namespace ember::net
