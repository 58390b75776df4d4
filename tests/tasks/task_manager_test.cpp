/*
 * Drives tasks::TaskManager from the test thread through update() while the tasks' begin, step and
 * end run on threads of their own, and checks the rules seen from outside. With three held tasks
 * no more than two run, and each update starts at most one queued task. Listeners hear events in
 * the order they were added, and only through update(). A task that finishes, times out or throws
 * ends with TASK_READY. Destroying the manager stops its running tasks and waits for them.
 * ProbeTask and LockingTask are the instruments: the test thread sets their fields, the workers
 * record into atomics, and the tests poll those records.
 */
#include "tasks/task_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"

namespace {

using namespace std::chrono_literals;

// A task whose behaviour each test sets, and which records what ran.
class ProbeTask : public tasks::Task {
 public:
  // stepsToDone is the number of finished steps after which isDone() holds; 0 makes the task done
  // before its first step.
  explicit ProbeTask(std::string name, int stepsToDone = 1) : stepsToDone_(stepsToDone) {
    setId(name);
  }

  // limitMs is handed to the manager as the time limit in milliseconds; TimeLimit uses 0 for a
  // task with no limit.
  uint32_t timeout() const override { return limitMs; }
  void begin() override { began = true; }
  // A held step spins until holdSteps is cleared or the manager asks the task to stop, so
  // destroying the manager can release a held task; the step still counts after such a release.
  void step() override {
    while (holdSteps.load() && !stopRequested()) std::this_thread::sleep_for(1ms);
    if (stepMs) std::this_thread::sleep_for(std::chrono::milliseconds(stepMs));
    // The throw comes before the count, so a throwing task never becomes done by itself.
    if (throwInStep) throw std::runtime_error("step failed");
    ++steps;
  }
  void end() override { ended = true; }
  // The manager calls this once the limit has passed; TimeLimit checks that the task still runs
  // end() and reports TASK_READY afterwards.
  bool onTimeout() override {
    timedOut = true;
    return false;
  }
  // Read on the worker thread while steps is written there; steps is atomic so the test thread can
  // read it as well.
  bool isDone() const override { return steps.load() >= stepsToDone_; }

  // These three are set by the test before addTask and only read afterwards, so they are plain
  // fields.
  uint32_t limitMs = 0;
  int stepMs = 0;
  bool throwInStep = false;
  // Cleared by the test thread while a worker spins on it, hence atomic like the records below.
  std::atomic<bool> holdSteps{false};
  std::atomic<bool> began{false};
  std::atomic<int> steps{0};
  std::atomic<bool> ended{false};
  std::atomic<bool> timedOut{false};

 private:
  int stepsToDone_;
};

// Records every event as "listener:event:id".
class RecordingListener : public tasks::TaskListener {
 public:
  // Keeps a reference to the log, which must outlive the listener; two listeners writing to one
  // log show their relative order.
  RecordingListener(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  // The text comes from taskEventName, so an unknown event number is logged as TASK_UNKNOWN_EVENT
  // rather than failing.
  void onTaskEvent(const int& event, const std::string& id, tasks::Task*) override {
    log_.push_back(name_ + ":" + tasks::taskEventName(event) + ":" + id);
  }

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

// Polls until `done` holds, for at most five seconds.
bool pollUntil(tasks::TaskManager& manager, const std::function<bool()>& done) {
  // Each round calls update() once, which is where tasks are started and their events reach
  // listeners; the deadline turns a hang into a false result that callers assert on.
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    manager.update();
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// The first update starts one held task and the second starts another. Twenty more updates start
// none, so the third stays queued. Releasing b lets it finish, and its report reaches both
// listeners in the order they were added.
TEST(TaskManager, RunsTwoAtATimeAndReportsInListenerOrder) {
  std::vector<std::string> log;
  RecordingListener first("first", log), second("second", log);
  tasks::TaskManager manager;
  manager.addListener(&first);
  manager.addListener(&second);
  std::vector<std::shared_ptr<ProbeTask>> probes;
  for (const char* name : {"a", "b", "c"}) {
    probes.push_back(std::make_shared<ProbeTask>(name));
    probes.back()->holdSteps = true;
    manager.addTask(probes.back());
  }

  manager.update();
  EXPECT_EQ(manager.runningCount(), 1u);
  manager.update();
  EXPECT_EQ(manager.runningCount(), 2u);
  for (int i = 0; i < 20; ++i) manager.update();
  EXPECT_EQ(manager.runningCount(), 2u);
  EXPECT_EQ(manager.pendingCount(), 1u);
  EXPECT_FALSE(probes[2]->began.load());

  probes[1]->holdSteps = false;
  // b is reported first because only it was released, even though a started earlier.
  ASSERT_TRUE(pollUntil(manager, [&] { return !log.empty(); }));
  EXPECT_EQ(log, (std::vector<std::string>{"first:TASK_READY:b", "second:TASK_READY:b"}));
  // The report freed a place; the third starts at the next update.
  EXPECT_EQ(manager.pendingCount(), 1u);
  manager.update();
  EXPECT_EQ(manager.pendingCount(), 0u);

  probes[0]->holdSteps = false;
  probes[2]->holdSteps = false;
  // Six entries: a and c each reported to both listeners, on top of b's two.
  ASSERT_TRUE(pollUntil(manager, [&] { return log.size() == 6; }));
  EXPECT_EQ(manager.runningCount(), 0u);
  for (const auto& probe : probes) EXPECT_TRUE(probe->ended.load());
}

// A task done before its first step still gets begin() and end() and one TASK_READY, with no step
// between them.
TEST(TaskManager, TaskDoneFromTheStartNeverSteps) {
  std::vector<std::string> log;
  RecordingListener listener("l", log);
  tasks::TaskManager manager;
  manager.addListener(&listener);
  auto probe = std::make_shared<ProbeTask>("done", 0);
  manager.addTask(probe);
  ASSERT_TRUE(pollUntil(manager, [&] { return !log.empty(); }));
  EXPECT_TRUE(probe->began.load());
  EXPECT_TRUE(probe->ended.load());
  EXPECT_EQ(probe->steps.load(), 0);
}

TEST(TaskManager, TimeLimit) {
  struct Case {
    uint32_t limitMs;
    int stepMs;
    int stepsToDone;
    bool expectTimeout;
    int expectSteps;
  };
  // Each case gets a fresh manager. In the second case, 5 ms steps reach the 30 ms limit after
  // roughly six steps, a count that depends on scheduling, so -1 skips the check. In the last case
  // a single 60 ms step overruns a 10 ms limit but leaves the task one step short of done, so the
  // timeout follows that step.
  const Case cases[] = {
      {0, 2, 20, false, 20},   // no limit: runs to the end
      {30, 5, 1000, true, -1}, // limit passes between steps
      {10, 60, 1, false, 1},   // one long step finishes the work: not cut
      {10, 60, 2, true, 1},    // the limit is tested after the long step
  };
  for (const Case& c : cases) {
    std::vector<std::string> log;
    RecordingListener listener("l", log);
    tasks::TaskManager manager;
    manager.addListener(&listener);
    auto probe = std::make_shared<ProbeTask>("t", c.stepsToDone);
    probe->limitMs = c.limitMs;
    probe->stepMs = c.stepMs;
    manager.addTask(probe);
    // Whether the task finished or timed out, the log holds only TASK_READY.
    ASSERT_TRUE(pollUntil(manager, [&] { return !log.empty(); })) << c.limitMs;
    EXPECT_EQ(log, std::vector<std::string>{"l:TASK_READY:t"});
    EXPECT_EQ(probe->timedOut.load(), c.expectTimeout) << c.limitMs << " " << c.stepMs;
    if (c.expectSteps >= 0) {
      EXPECT_EQ(probe->steps.load(), c.expectSteps);
    }
    EXPECT_TRUE(probe->ended.load());
  }
}

// A throw from step() still ends the task: end() runs and the listener hears TASK_READY.
TEST(TaskManager, ExceptionEndsTaskAsReady) {
  std::vector<std::string> log;
  RecordingListener listener("l", log);
  tasks::TaskManager manager;
  manager.addListener(&listener);
  auto probe = std::make_shared<ProbeTask>("throws");
  probe->throwInStep = true;
  manager.addTask(probe);
  ASSERT_TRUE(pollUntil(manager, [&] { return !log.empty(); }));
  EXPECT_EQ(log, std::vector<std::string>{"l:TASK_READY:throws"});
  EXPECT_TRUE(probe->ended.load());
}

TEST(TaskManager, ListenerAddedAfterTheTaskFinishedStillHearsIt) {
  std::vector<std::string> log;
  RecordingListener late("late", log);
  tasks::TaskManager manager;
  auto probe = std::make_shared<ProbeTask>("x");
  // Held until the starting update is over, so that it cannot report the
  // task before the listener exists.
  probe->holdSteps = true;
  manager.addTask(probe);
  manager.update();  // starts it
  probe->holdSteps = false;
  // Waits on ended without calling update(), so the task finishes on its own thread while its
  // report stays undelivered.
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (!probe->ended.load() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(1ms);
  std::this_thread::sleep_for(20ms);
  // The listener joins only after the task ended, yet the next update() still delivers the report:
  // events wait for update() rather than for listeners.
  manager.addListener(&late);
  ASSERT_TRUE(pollUntil(manager, [&] { return !log.empty(); }));
  EXPECT_EQ(log, std::vector<std::string>{"late:TASK_READY:x"});
}

// waiting is queued after the only update, so it is never started; held is started and parked in
// its spin loop.
TEST(TaskManager, DestroyingStopsTheRunningTasksAndWaitsForThem) {
  // Held in its step, this one would never finish by itself.
  auto held = std::make_shared<ProbeTask>("held", 1000);
  held->holdSteps = true;
  auto waiting = std::make_shared<ProbeTask>("waiting");
  {
    tasks::TaskManager manager;
    manager.addTask(held);
    manager.update();
    manager.addTask(waiting);
    while (!held->began.load()) std::this_thread::sleep_for(1ms);
  }
  // Nothing outlives the manager: the running task was asked to stop and
  // has ended; the waiting one never began.
  EXPECT_TRUE(held->stopRequested());
  EXPECT_TRUE(held->ended.load());
  // One step: the stop request ends the spin, that step counts, and the task is not stepped again.
  EXPECT_EQ(held->steps.load(), 1);
  EXPECT_FALSE(waiting->began.load());
}

// A task that takes its manager's lock in its step and records whether
// another task was inside at the same time.
class LockingTask : public tasks::Task {
 public:
  // Both tasks share the counter and the flag; lockTwice makes one of them take the lock twice in
  // each round.
  LockingTask(std::atomic<int>& inside, std::atomic<bool>& overlapped, bool lockTwice)
      : inside_(inside), overlapped_(overlapped), lockTwice_(lockTwice) {}
  void begin() override {}
  void step() override {
    for (int i = 0; i < 20; ++i) {
      lock();
      if (lockTwice_) lock();
      // fetch_add returns the count from before this task entered, so a non-zero value means the
      // other task was inside at the same time.
      if (inside_.fetch_add(1) != 0) overlapped_ = true;
      // The sleep inside the section widens the window in which an unshared lock would let the
      // other task in.
      std::this_thread::sleep_for(1ms);
      inside_.fetch_sub(1);
      // One unlock releases it, even after locking twice.
      unlock();
    }
    // Twenty rounds run within one step, so the task is done after its first step.
    done_ = true;
  }
  void end() override {}
  bool onTimeout() override { return false; }
  bool isDone() const override { return done_.load(); }

 private:
  std::atomic<int>& inside_;
  std::atomic<bool>& overlapped_;
  bool lockTwice_;
  std::atomic<bool> done_{false};
};

TEST(TaskManager, TasksOfOneManagerShareOneLock) {
  std::atomic<int> inside{0};
  std::atomic<bool> overlapped{false};
  std::vector<std::string> log;
  RecordingListener listener("l", log);
  tasks::TaskManager manager;
  manager.addListener(&listener);
  // a takes the lock twice per round and b once; overlapped stays false only if their sections
  // never ran at the same time.
  auto a = std::make_shared<LockingTask>(inside, overlapped, true);
  auto b = std::make_shared<LockingTask>(inside, overlapped, false);
  // Before addTask there is no lock to take.
  a->lock();
  a->unlock();
  manager.addTask(a);
  manager.addTask(b);
  // Two log entries mean both tasks reported, so all forty rounds are over.
  ASSERT_TRUE(pollUntil(manager, [&] { return log.size() == 2; }));
  EXPECT_FALSE(overlapped.load());
}

// Each Forgetful takes the lock and never releases it. The second can only get past its lock()
// once ending the first releases the lock, and two reports show that it did.
TEST(TaskManager, LockLeftHeldIsReleasedWhenTheTaskEnds) {
  class Forgetful : public tasks::Task {
   public:
    void begin() override {}
    void step() override { lock(); done = true; }
    void end() override {}
    bool onTimeout() override { return false; }
    bool isDone() const override { return done.load(); }
    std::atomic<bool> done{false};
  };
  std::vector<std::string> log;
  RecordingListener listener("l", log);
  tasks::TaskManager manager;
  manager.addListener(&listener);
  // No setId call is made, so the tasks carry the default id TASK_UNKNOWN_ID seen in the log.
  manager.addTask(std::make_shared<Forgetful>());
  manager.addTask(std::make_shared<Forgetful>());
  ASSERT_TRUE(pollUntil(manager, [&] { return log.size() == 2; }));
  EXPECT_EQ(log[0], "l:TASK_READY:TASK_UNKNOWN_ID");
}

TEST(TaskEvents, Names) {
  EXPECT_STREQ(tasks::taskEventName(tasks::TASK_READY), "TASK_READY");
  EXPECT_STREQ(tasks::taskEventName(tasks::TASK_STOPPED), "TASK_STOPPED");
  EXPECT_STREQ(tasks::taskEventName(tasks::TASK_ERROR), "TASK_ERROR");
  EXPECT_STREQ(tasks::taskEventName(7), "TASK_UNKNOWN_EVENT");
}

}  // namespace
