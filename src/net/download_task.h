// A task that downloads one URL on its worker thread and, when that yields
// nothing usable, takes the content of a local offline copy instead.
#pragma once

#include <memory>
#include <string>

#include "net/content_buffer.h"
#include "tasks/task.h"

class DownloadTask : public tasks::Task {
 public:
  // The size cap of a feed or probe download.
  static constexpr size_t maxFeedBytes = 16u << 20;

  // `timeoutMs` is the task's time limit; `offlinePath` may be null or empty.
  DownloadTask(const std::string& url, int timeoutMs, const char* offlinePath);
  ~DownloadTask() override;

  uint32_t timeout() const override;
  void begin() override;
  void step() override;
  void end() override;
  bool onTimeout() override;
  bool isDone() const override;

  // The content; throws std::logic_error before the task is ready.
  ContentBuffer content() const;
  // Replaces the content with the offline copy; false when there is none or
  // it cannot be read.
  bool loadOffline();
  // Whether the content came from the offline copy.
  bool loadedOffline() const;
  // Whether the offline copy was asked for, read or not: once is enough.
  bool triedOffline() const;
  const std::string& url() const;
  const std::string& offlinePath() const;

  void setConnectTimeoutMs(int ms);
  // Off, the task fetches nothing and its offline copy stands in.
  void setOnline(bool online);
  // Limits of the transfer (the defaults are 30 s and maxFeedBytes).
  void setTransferLimits(long timeoutMs, size_t maxBytes);

 private:
  struct DownloadTaskImp;
  std::unique_ptr<DownloadTaskImp> imp_;
};
