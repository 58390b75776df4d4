/*
 * Maps each URL to its content once per run. get finds or inserts an entry under the mutex and,
 * still holding it, calls fetch for an entry not yet fetched. fetch reads local paths straight
 * from disk and serves a web address from its file under cachePath when that file exists.
 * Otherwise it downloads with the current limits and online flag, and writes any nonempty result
 * to that file.
 */
#include "net/content_cache.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "net/file_getter.h"
#include "net/file_reader.h"
#include "net/file_writer.h"

namespace {

bool startsWith(const std::string& text, const char* prefix) {
  return text.rfind(prefix, 0) == 0;
}

// "file:data/a.png", "file://data/a.png" and "file:///abs/a.png" name local
// files; anything else that is not a web address is a path already.
std::string localPath(const std::string& url) {
  if (!startsWith(url, "file:")) return url;
  std::string path = url.substr(5);
  if (startsWith(path, "//")) path.erase(0, 2);
  return path;
}

}  // namespace

bool ContentCache::isAddress(const std::string& source) {
  return isWebAddress(source) || startsWith(source, "file:");
}

namespace {

// Xors each byte in and then multiplies, giving the 64-bit value that cachePath prints as 16 hex
// digits.
uint64_t fnv1a64(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

// The extension of the URL's last path segment when it is one of the plain
// picture extensions, with its dot; empty otherwise.
std::string pictureExtension(const std::string& url) {
  const std::string path = url.substr(0, url.find_first_of("?#"));
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string extension = path.substr(dot + 1);
  std::string lower = extension;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static const char* const known[] = {"jpg", "jpeg", "png", "gif", "bmp", "tga"};
  for (const char* k : known)
    if (lower == k) return "." + extension;
  return {};
}

bool canOpen(const std::string& path) {
  // The error_code form turns a missing or unreadable path into false instead of a throw.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

ContentCache::ContentCache(std::string directory)
    : directory_(std::move(directory)), transferTimeoutMs_(FileGetter::defaultTransferTimeoutMs) {}

bool ContentCache::isReady(const std::string& url) const {
  // Takes the same mutex that get holds through a fetch, so this waits while any fetch is running.
  std::lock_guard<std::mutex> hold(mutex_);
  auto found = entries_.find(url);
  return found != entries_.end() && found->second.state != 0;
}

int ContentCache::get(const std::string& url, ContentBuffer* out,
                      const std::function<bool()>& cancelled) {
  // Held through the fetch: one URL is fetched once even when two threads
  // ask for it together.
  std::lock_guard<std::mutex> hold(mutex_);
  CacheEntry& entry = entries_[url];
  if (entry.state == 0) {
    // A cancelled fetch's content is still stored, but state stays 0, so the next get fetches
    // again and overwrites it.
    entry.content = fetch(url, cancelled);
    // A fetch given up half-way has not been tried.
    if (!(cancelled && cancelled())) entry.state = 3;
  }
  if (out) *out = entry.content;
  return 0;
}

std::string ContentCache::cachePath(const std::string& url) const {
  // Sixteen hex digits plus the terminating zero.
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv1a64(url)));
  return directory_ + "/" + hash + pictureExtension(url);
}

void ContentCache::setTransferLimits(long timeoutMs, size_t maxBytes) {
  std::lock_guard<std::mutex> hold(mutex_);
  transferTimeoutMs_ = timeoutMs;
  maxBytes_ = maxBytes;
}

void ContentCache::setOnline(bool online) {
  std::lock_guard<std::mutex> hold(mutex_);
  online_ = online;
}

ContentBuffer ContentCache::fetch(const std::string& url,
                                  const std::function<bool()>& cancelled) {
  if (!isWebAddress(url)) return readFile(localPath(url));
  const std::string path = cachePath(url);
  if (canOpen(path)) return readFile(path);
  // Runs with get's lock held, so the limits and online flag read here cannot change during the
  // download.
  FileGetter getter(2, maxBytes_);
  getter.setTransferTimeoutMs(transferTimeoutMs_);
  getter.setOnline(online_);
  ContentBuffer content = getter.fetchUrl(url, nullptr, cancelled);
  // Only nonempty content reaches disk, so a failed download is tried again on a later run;
  // directory and write errors go unchecked.
  if (!content.empty()) {
    std::error_code ignored;
    std::filesystem::create_directories(directory_, ignored);
    writeFile(path, content.bytes(), content.size);
  }
  return content;
}
