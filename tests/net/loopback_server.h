// A real HTTP server on 127.0.0.1 for the download tests, serving good and
// broken answers, started on a free port and stopped with the test.
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "support/free_port.h"

class LoopbackServer {
 public:
  // Public so tests can look for this exact prefix in the body downloaded from /marker.
  static constexpr const char* marker = "<!-- \" --->";

  LoopbackServer() {
    // Each connection serves one request and is then closed, so every request in a test opens a
    // fresh connection.
    server_.set_keep_alive_max_count(1);
    server_.Get("/feed.xml", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(goodFeed(), "application/rss+xml");
    });
    server_.Get("/picture.png", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string("\x89PNG one", 8), "image/png");
    });
    // Same content type as /picture.png but different bytes, so a test can tell which address was
    // fetched.
    server_.Get("/other/picture.png", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string("\x89PNG two", 8), "image/png");
    });
    server_.Get("/404", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("<html>not found</html>", "text/html");
    });
    server_.Get("/500", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      // A parseable feed body paired with status 500.
      res.set_content("<rss version=\"2.0\"><channel><title>error</title></channel></rss>",
                      "application/rss+xml");
    });
    server_.Get("/empty", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("", "application/rss+xml");
    });
    server_.Get("/marker", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(marker) + "<html>blocked</html>", "text/html");
    });
    server_.Get("/nostories", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<rss version=\"2.0\"><channel><title>Empty</title></channel></rss>",
                      "application/rss+xml");
    });
    server_.Get("/html", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html><body>Sign in to continue</body></html>", "text/html");
    });
    // Counts down: /redirect/N takes N+1 redirects to reach /feed.xml, for example 2 goes to 1,
    // then 0, then the feed.
    server_.Get(R"(/redirect/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const int left = std::stoi(req.matches[1]);
      res.set_redirect(left == 0 ? "/feed.xml" : "/redirect/" + std::to_string(left - 1));
    });
    server_.Get("/loop", [](const httplib::Request&, httplib::Response& res) {
      // Redirects to itself with no end, so only a client-side redirect limit stops it.
      res.set_redirect("/loop");
    });
    // One byte every 20 ms, for ever.
    server_.Get("/drip", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/rss+xml",
                                       [this](size_t, httplib::DataSink& sink) {
                                         // Checked on every chunk so the destructor can end a
                                         // response that is still dripping; returning false closes
                                         // the response.
                                         if (stopping_.load()) return false;
                                         std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                         // Counted before the write, whether or not the write then
                                         // succeeds.
                                         ++drips_;
                                         return sink.write("<", 1);
                                       });
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(64 * 1024, 'x'), "application/rss+xml");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    // Bound and listening already: connections wait until the thread accepts.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }

  ~LoopbackServer() {
    // Order matters: stopping_ is set first so a drip provider stops writing, stop ends the listen
    // loop, and join waits for the thread before the members it uses are destroyed.
    stopping_ = true;
    server_.stop();
    thread_.join();
  }

  // Bytes the drip has sent so far.
  int drips() const { return drips_.load(); }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // An address on which nothing listens.
  static std::string deadUrl() {
    return "http://127.0.0.1:" + std::to_string(freeLoopbackPort()) + "/feed.xml";
  }

  static std::string goodFeed() {
    return "<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel><title>Live</title>"
           "<item><title>Fresh story</title><description>It happened today. It was "
           "big.</description></item></channel></rss>\n";
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> drips_{0};
};
