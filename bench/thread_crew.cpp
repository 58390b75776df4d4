/*
 * run sets the job, bumps round_ and sets working_ under the mutex, wakes the helpers and runs
 * member 0 itself, then waits until every helper has counted working_ down to zero.
 */
#include "thread_crew.h"

ThreadCrew::ThreadCrew(int size) {
  for (int member = 1; member < size; ++member) helpers_.emplace_back([this, member] { serve(member); });
}

ThreadCrew::~ThreadCrew() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

void ThreadCrew::run(const std::function<void(int)>& job) {
  {
    std::lock_guard lock(mutex_);
    job_ = &job;
    working_ = static_cast<int>(helpers_.size());
    ++round_;
  }
  wake_.notify_all();
  job(0);
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return working_ == 0; });
  job_ = nullptr;
}

void ThreadCrew::serve(int member) {
  long done = 0;
  for (;;) {
    const std::function<void(int)>* job;
    {
      std::unique_lock lock(mutex_);
      // A helper compares round_ with the last round it served, not a flag, so it runs each round
      // once even when it wakes late.
      wake_.wait(lock, [&] { return closing_ || round_ != done; });
      if (closing_) return;
      done = round_;
      job = job_;
    }
    (*job)(member);
    std::lock_guard lock(mutex_);
    if (--working_ == 0) finished_.notify_one();
  }
}
