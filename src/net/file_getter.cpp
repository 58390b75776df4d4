/*
 * Downloads one web address at a time into memory, over a libcurl easy handle that each FileGetter
 * owns and reuses across calls, so calls on one FileGetter must not overlap. fetchUrl sets the
 * handle's options and points the write callback at a Received record capped at maxBytes. It
 * points the progress callback at the caller's cancel check. It then turns the outcome into a
 * ContentBuffer or into empty content. libcurl's global setup runs once per process, before the
 * first handle is made.
 */
#include "net/file_getter.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <mutex>
#include <vector>

#include "platform/debug_print.h"

namespace {

// What the receive callback gathers.
struct Received {
  std::vector<char> bytes;
  size_t maxBytes = 0;
  bool overflowed = false;
};

size_t receive(char* data, size_t elementSize, size_t count, void* record) {
  auto& received = *static_cast<Received*>(record);
  const size_t n = elementSize * count;
  // The cap is checked before anything is appended, so the stored bytes never pass maxBytes:
  // holding 900 of 1000, a chunk of 200 is refused whole.
  if (received.bytes.size() + n > received.maxBytes) {
    received.overflowed = true;
    return 0;  // libcurl ends the transfer with a write error
  }
  received.bytes.insert(received.bytes.end(), data, data + n);
  return n;
}

// libcurl asks every so often during a transfer; non-zero aborts it.
int progress(void* cancelled, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // The argument is the address of the caller's std::function. An empty function never cancels; a
  // true answer makes curl_easy_perform fail, so fetchUrl returns empty content.
  const auto& check = *static_cast<const std::function<bool()>*>(cancelled);
  return check && check() ? 1 : 0;
}

void initialiseCurlOnce() {
  static std::once_flag once;
  // curl_global_init must run before any easy handle and must not run concurrently; call_once
  // gives both, even when handles are made on several threads.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct FileGetter::Handle {
  Handle() {
    initialiseCurlOnce();
    curl = curl_easy_init();
  }
  ~Handle() {
    if (curl) curl_easy_cleanup(curl);
  }
  CURL* curl;
};

bool isWebAddress(std::string_view address) {
  for (std::string_view scheme : {"http://", "https://"}) {
    if (address.size() <= scheme.size()) continue;
    bool same = true;
    for (size_t i = 0; i < scheme.size(); ++i)
      same = same && std::tolower(static_cast<unsigned char>(address[i])) == scheme[i];
    if (same) return true;
  }
  return false;
}

FileGetter::FileGetter(int connectTimeoutSeconds, size_t maxBytes)
    : handle_(std::make_unique<Handle>()),
      connectTimeoutSeconds_(connectTimeoutSeconds),
      maxBytes_(maxBytes) {}

FileGetter::~FileGetter() = default;

ContentBuffer FileGetter::fetchUrl(const std::string& url, const std::string* credentials,
                                   const std::function<bool()>& cancelled) {
  if (!online_) {
    debugPrint("Offline: %s not fetched.\n", url.c_str());
    return {};
  }
  CURL* curl = handle_->curl;
  // curl_easy_init can return null; every fetch through such a handle then gives empty content.
  if (!curl) return {};
  Received received;
  received.maxBytes = maxBytes_;
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeoutSeconds_));
  if (credentials) {
    curl_easy_setopt(curl, CURLOPT_HEADER, 0L);
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    curl_easy_setopt(curl, CURLOPT_USERPWD, credentials->c_str());
  }
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receive);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "libcurl-agent/1.0");
  // Web addresses only, also after a redirect: a feed must not reach local
  // files or other protocols.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, transferTimeoutMs_);
  // Lets libcurl refuse a body whose announced size is larger; receive enforces the same cap on
  // the bytes that actually arrive.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes_));
  // Worker threads must not be interrupted by libcurl's timeout signals.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
  // Set again on every call, so the handle always points at the current caller's check, which
  // lives only for this call.
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &cancelled);
  // libcurl calls the XFERINFOFUNCTION only while progress reporting is on.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

  const CURLcode result = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  // The status is 0 when no response came. A 404 with a body still gives empty content.
  if (result != CURLE_OK || status >= 400) {
    noticePrint("Download failed: %s (%s, HTTP %ld%s)\n", url.c_str(), curl_easy_strerror(result),
               status, received.overflowed ? ", too large" : "");
    return {};
  }
  // Copied out, because `received` is local to this call.
  return ContentBuffer::copyOf(received.bytes.data(), received.bytes.size());
}
