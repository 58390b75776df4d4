/*
 * Serves the files of one folder over HTTP with cpp-httplib for GET and HEAD, and answers every
 * other method with 405. channelFile maps a request path to a file only when every segment is a
 * plain name and the resolved file stays inside the folder. channelContentType picks the MIME type
 * from the extension. Playlists and JSON are sent as no-cache, while other files may be cached for
 * a minute. The constructor binds, starts the listening thread and waits until it runs; the
 * destructor stops and joins it.
 */
#include "net/channel_server.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

namespace ember::net {
namespace {

// What a browser must fetch afresh each time: what the channel rewrites.
bool changesWhileLive(const std::filesystem::path& file) {
  const std::string extension = file.extension().string();
  return extension == ".m3u8" || extension == ".json";
}

}  // namespace

std::optional<std::filesystem::path> channelFile(const std::filesystem::path& folder,
                                                 const std::string& requestPath) {
  // For example, "/" becomes index.html and "/hls/live.m3u8" becomes folder/hls/live.m3u8.
  if (requestPath.empty() || requestPath[0] != '/') return std::nullopt;
  std::string relative = requestPath.substr(1);
  if (relative.empty()) relative = "index.html";
  // Backslashes, NUL bytes and colons are refused outright, so only forward slashes separate
  // names.
  if (relative.find_first_of(std::string("\\\0:", 3)) != std::string::npos) return std::nullopt;
  std::filesystem::path file = folder;
  size_t start = 0;
  for (;;) {
    const size_t slash = relative.find('/', start);
    const std::string name = relative.substr(start, slash - start);
    // Empty segments, as in "/a//b" or a trailing slash, end the lookup, as do names starting with
    // a dot, among them "." and "..".
    if (name.empty() || name[0] == '.') return std::nullopt;
    file /= name;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // A link inside the folder must not lead out of it either.
  std::error_code error;
  const auto real = std::filesystem::canonical(file, error);
  const auto root = std::filesystem::canonical(folder, error);
  if (error || !std::filesystem::is_regular_file(real, error)) return std::nullopt;
  const auto inside = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
  // Every component of the canonical folder must begin the canonical file's path; otherwise the
  // file lies outside the folder.
  if (inside.first != root.end()) return std::nullopt;
  return real;
}

std::string channelContentType(const std::filesystem::path& file) {
  static const std::map<std::string, std::string> types = {
      {".m3u8", "application/vnd.apple.mpegurl"},
      {".ts", "video/mp2t"},
      {".vtt", "text/vtt; charset=utf-8"},
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".png", "image/png"},
  };
  auto found = types.find(file.extension().string());
  return found == types.end() ? "application/octet-stream" : found->second;
}

ChannelServer::ChannelServer(std::filesystem::path folder, const std::string& host, int port)
    : folder_(std::move(folder)), server_(std::make_unique<httplib::Server>()) {
  // GET handlers answer HEAD too, without the body.
  server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    const std::optional<std::filesystem::path> file = channelFile(folder_, request.path);
    std::ifstream in;
    if (file) in.open(*file, std::ios::binary);
    if (!in.is_open()) {
      response.status = 404;
      response.set_content("Not found\n", "text/plain");
      return;
    }
    // The whole file is read into the response body at once.
    response.set_content(std::string(std::istreambuf_iterator<char>(in), {}), channelContentType(*file));
    response.set_header("Cache-Control", changesWhileLive(*file) ? "no-cache" : "max-age=60");
  });
  // Without SO_REUSEPORT, which httplib sets by default: a second program
  // must not be able to listen on the channel's port beside this one.
  server_->set_socket_options([](int socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  auto refuse = [](const httplib::Request&, httplib::Response& response) {
    response.status = 405;
    response.set_header("Allow", "GET, HEAD");
    response.set_content("Only GET and HEAD\n", "text/plain");
  };
  server_->Post(".*", refuse);
  server_->Put(".*", refuse);
  server_->Patch(".*", refuse);
  server_->Delete(".*", refuse);
  server_->Options(".*", refuse);

  // Port 0 lets httplib pick a free port and records it; a failed bind gives -1, which throws
  // below.
  port_ = port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
  if (port_ <= 0)
    throw std::runtime_error("cannot serve the channel on " + host + ":" + std::to_string(port) +
                             " (the port is taken or the address is not this machine's)");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // Until the thread listens, stop() would not reach it.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ChannelServer::~ChannelServer() {
  // The listener is stopped first so that join can return.
  server_->stop();
  thread_.join();
}

}  // namespace ember::net
