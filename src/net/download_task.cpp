/*
 * Runs one download as a task. begin builds a FileGetter from the settings kept in the imp, and
 * end drops it. step fetches on its first call only, and falls back to the offline copy when the
 * result is the failure page or empty. Setters take effect only at the next begin. loadOffline,
 * also run on timeout, marks the task ready and started, so a later step cannot fetch over the
 * copy.
 */
#include "net/download_task.h"

#include <cstring>
#include <stdexcept>

#include "net/file_getter.h"
#include "net/file_reader.h"
#include "platform/debug_print.h"

namespace {

// A page that starts with this marker stands for a failed download.
constexpr char failureMarker[] = "<!-- \" --->";
// Leaves out the array's terminating zero, so only the marker's visible characters are compared.
constexpr size_t failureMarkerLength = sizeof failureMarker - 1;

bool startsWithMarker(const ContentBuffer& content) {
  // Checking the size first keeps memcmp inside the buffer; an empty buffer never matches.
  return content.size >= failureMarkerLength &&
         std::memcmp(content.bytes(), failureMarker, failureMarkerLength) == 0;
}

}  // namespace

struct DownloadTask::DownloadTaskImp {
  std::string url;
  std::string credentials;  // "user:password"; empty
  std::string offlinePath;
  int timeoutMs = 0;
  int connectTimeoutMs = 5000;
  long transferTimeoutMs = FileGetter::defaultTransferTimeoutMs;
  size_t maxBytes = DownloadTask::maxFeedBytes;
  ContentBuffer content;
  std::shared_ptr<FileGetter> getter;
  bool ready = false;
  bool offline = false;
  bool offlineTried = false;
  bool online = true;
  int started = 0;
};

DownloadTask::DownloadTask(const std::string& url, int timeoutMs, const char* offlinePath)
    : imp_(std::make_unique<DownloadTaskImp>()) {
  imp_->url = url;
  imp_->timeoutMs = timeoutMs;
  if (offlinePath) imp_->offlinePath = offlinePath;
}

DownloadTask::~DownloadTask() = default;

uint32_t DownloadTask::timeout() const { return static_cast<uint32_t>(imp_->timeoutMs); }

void DownloadTask::begin() {
  imp_->getter = std::make_shared<FileGetter>(2, imp_->maxBytes);
  // Whole seconds by integer division: 5000 gives 5, and 1500 gives 1.
  imp_->getter->setConnectTimeout(imp_->connectTimeoutMs / 1000);
  imp_->getter->setTransferTimeoutMs(imp_->transferTimeoutMs);
  imp_->getter->setOnline(imp_->online);
  imp_->started = 0;
}

void DownloadTask::step() {
  // Only the first step after begin fetches; later calls return at once.
  if (imp_->started != 0) return;
  ++imp_->started;
  imp_->content =
      imp_->getter->fetchUrl(imp_->url, &imp_->credentials, [this] { return stopRequested(); });
  // A stopped task stays not ready and does not read its offline copy.
  if (stopRequested()) return;
  // If the offline copy cannot be read, the failure page stays as the content and is reported
  // ready.
  if (startsWithMarker(imp_->content)) {
    noticePrint("Download of %s gave the failure page.\n", imp_->url.c_str());
    loadOffline();
  }
  // Ready is set even when both the download and the offline copy yield nothing, so content() then
  // returns an empty buffer.
  if (imp_->content.empty()) loadOffline();
  imp_->ready = true;
}

void DownloadTask::end() { imp_->getter.reset(); }

bool DownloadTask::onTimeout() { return loadOffline(); }

bool DownloadTask::isDone() const { return imp_->ready; }

ContentBuffer DownloadTask::content() const {
  if (!imp_->ready) throw std::logic_error("Trying to fetch content before download is ready.");
  return imp_->content;
}

bool DownloadTask::loadOffline() {
  if (imp_->offlinePath.empty()) return false;
  // Set before the read, so a read that fails still counts as tried.
  imp_->offlineTried = true;
  debugPrint("Load offline file: %s\n", imp_->offlinePath.c_str());
  ContentBuffer offline;
  if (!loadFile(imp_->offlinePath, true, offline)) return false;
  imp_->content = offline;
  imp_->ready = true;
  imp_->offline = true;
  imp_->started = 1;
  return true;
}

bool DownloadTask::loadedOffline() const { return imp_->offline; }

bool DownloadTask::triedOffline() const { return imp_->offlineTried; }

void DownloadTask::setOnline(bool online) { imp_->online = online; }

const std::string& DownloadTask::url() const { return imp_->url; }

const std::string& DownloadTask::offlinePath() const { return imp_->offlinePath; }

void DownloadTask::setConnectTimeoutMs(int ms) { imp_->connectTimeoutMs = ms; }

void DownloadTask::setTransferLimits(long timeoutMs, size_t maxBytes) {
  imp_->transferTimeoutMs = timeoutMs;
  imp_->maxBytes = maxBytes;
}
