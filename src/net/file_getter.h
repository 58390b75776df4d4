// One HTTP(S) GET at a time over a libcurl easy handle.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "net/content_buffer.h"

// Whether a FileGetter fetches the address: http:// or https:// (the scheme
// in any letter case) and something after it.
bool isWebAddress(std::string_view address);

class FileGetter {
 public:
  // Every transfer has an overall time limit and a size cap, so that no
  // server can hold or flood the show.
  static constexpr long defaultTransferTimeoutMs = 30000;

  FileGetter(int connectTimeoutSeconds, size_t maxBytes);
  ~FileGetter();
  FileGetter(const FileGetter&) = delete;
  FileGetter& operator=(const FileGetter&) = delete;

  void setConnectTimeout(int seconds) { connectTimeoutSeconds_ = seconds; }
  void setTransferTimeoutMs(long ms) { transferTimeoutMs_ = ms; }

  // Blocking GET of an http:// or https:// address, following at most 5
  // redirects. The body is the content; a transfer error, an HTTP status of
  // 400 or above, a body past the size cap or the time limit give empty
  // content. With credentials ("user:password", even empty) basic
  // authentication is requested. A transfer stops with empty content as
  // soon as `cancelled` (when given) answers true.
  ContentBuffer fetchUrl(const std::string& url, const std::string* credentials,
                         const std::function<bool()>& cancelled = {});

  // Off (an offline run), every fetch gives empty content at once, so
  // downloads fall back to their offline copies. On by default.
  void setOnline(bool online) { online_ = online; }

 private:
  struct Handle;
  std::unique_ptr<Handle> handle_;
  int connectTimeoutSeconds_;
  long transferTimeoutMs_ = defaultTransferTimeoutMs;
  size_t maxBytes_;
  bool online_ = true;
};
