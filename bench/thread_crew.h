// A fixed crew of threads that run one job together: the calling thread
// and size-1 helpers kept waiting between jobs, so that a job of a few
// milliseconds does not pay for starting threads.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class ThreadCrew {
 public:
  explicit ThreadCrew(int size);
  ~ThreadCrew();
  ThreadCrew(const ThreadCrew&) = delete;
  ThreadCrew& operator=(const ThreadCrew&) = delete;

  int size() const { return static_cast<int>(helpers_.size()) + 1; }
  // Runs job(member) on every member, the caller being member 0, and
  // returns when all have finished.
  void run(const std::function<void(int)>& job);

 private:
  void serve(int member);

  std::vector<std::thread> helpers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  const std::function<void(int)>* job_ = nullptr;
  long round_ = 0;
  int working_ = 0;
  bool closing_ = false;
};
