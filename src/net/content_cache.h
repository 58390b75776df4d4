// Fetches each URL once and keeps its content for the rest of the run. Web
// addresses are kept on disk in the cache directory as well, so that a later
// run finds them there; anything else is read as a local file.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "net/content_buffer.h"

class ContentCache {
 public:
  // The size cap of one picture download.
  static constexpr size_t maxPictureBytes = 32u << 20;

  explicit ContentCache(std::string directory = "cache");

  // Whether a source is an address the cache serves: "http://", "https://"
  // or "file:" (texture names are not).
  static bool isAddress(const std::string& source);

  // Whether the URL was fetched already (successfully or not).
  bool isReady(const std::string& url) const;
  // Fetches the URL the first time it is asked for (a failed fetch is not
  // tried again) and copies its content to `out` when given; empty content
  // on failure. Always returns 0. Blocking; safe from several threads.
  int get(const std::string& url, ContentBuffer* out,
          const std::function<bool()>& cancelled = {});

  // The cache file of a web address: a hash of the whole URL, with the
  // URL's extension when it is a plain picture extension.
  std::string cachePath(const std::string& url) const;

  // Limits of the downloads (tests make them short).
  void setTransferLimits(long timeoutMs, size_t maxBytes);
  // Off, web addresses are read from the cache only, never fetched.
  void setOnline(bool online);

 private:
  struct CacheEntry {
    ContentBuffer content;
    int state = 0;  // 0: not fetched, 3: fetched
  };
  ContentBuffer fetch(const std::string& url, const std::function<bool()>& cancelled);

  std::string directory_;
  long transferTimeoutMs_;
  size_t maxBytes_ = maxPictureBytes;
  bool online_ = true;
  mutable std::mutex mutex_;
  std::map<std::string, CacheEntry> entries_;
};
