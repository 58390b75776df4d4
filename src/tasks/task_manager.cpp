#include "tasks/task_manager.h"

#include <atomic>
#include <deque>
#include <exception>
#include <list>
#include <system_error>
#include <thread>
#include <vector>

#include "tasks/task_imp.h"
#include "platform/clock.h"
#include "platform/debug_print.h"

namespace tasks {
namespace {

// One queued or running task. Shared by the manager and the worker thread,
// so that either may let go first.
struct TaskEntry {
  explicit TaskEntry(std::shared_ptr<Task> t) : task(std::move(t)) {}
  std::shared_ptr<Task> task;
  std::thread thread;
  // The only hand-off between the worker and the polling thread: stored with
  // release ordering after the worker's last call on the task.
  std::atomic<bool> finished{false};
};

void runSteps(Task& task) {
  const uint32_t start = platform::realTickCount();
  const uint32_t limit = task.timeout();
  task.begin();
  while (!task.isDone() && !task.stopRequested()) {
    task.step();
    // The limit is tested after the step returns; a long step is never cut.
    if (!task.isDone() && limit != 0 && platform::realTickCount() - start > limit) {
      task.onTimeout();
      break;
    }
    platform::sleepMs(task.sleepInterval());
  }
}

}  // namespace

struct TaskManager::TaskManagerImp {
  const size_t maxRunning = 2;
  std::shared_ptr<std::recursive_mutex> sharedLock = std::make_shared<std::recursive_mutex>();
  std::deque<std::shared_ptr<TaskEntry>> pending;
  std::list<std::shared_ptr<TaskEntry>> running;
  std::vector<TaskListener*> listeners;

  // The body of a worker thread.
  static void work(TaskEntry& entry) {
    Task& task = *entry.task;
    entry.finished.store(false, std::memory_order_relaxed);
    // Whatever a task throws ends it; the show must not end with it.
    try {
      runSteps(task);
    } catch (const std::exception& error) {
      noticePrint("Task %s ended by an exception: %s\n", task.id().c_str(), error.what());
    } catch (...) {
      noticePrint("Task %s ended by an unknown exception.\n", task.id().c_str());
    }
    try {
      task.end();
    } catch (const std::exception& error) {
      noticePrint("Task %s failed to end: %s\n", task.id().c_str(), error.what());
    } catch (...) {
      noticePrint("Task %s failed to end.\n", task.id().c_str());
    }
    // A hold left behind would block the manager's other tasks for good, and
    // only this thread may release it.
    task.unlock();
    entry.finished.store(true, std::memory_order_release);
  }

  void startNext() {
    if (running.size() >= maxRunning || pending.empty()) return;
    std::shared_ptr<TaskEntry> entry = pending.front();
    pending.pop_front();
    try {
      entry->thread = std::thread([entry] { work(*entry); });
    } catch (const std::system_error& error) {
      // Tried again at the next update, still first in line.
      noticePrint("Task %s: no thread could be started (%s).\n", entry->task->id().c_str(),
                 error.what());
      pending.push_front(entry);
      return;
    }
    running.push_back(std::move(entry));
  }

  void reportFinished() {
    for (auto it = running.begin(); it != running.end();) {
      if (!(*it)->finished.load(std::memory_order_acquire)) {
        ++it;
        continue;
      }
      // Removed before the listeners run, so that a listener that throws
      // cannot have the same task reported twice.
      std::shared_ptr<TaskEntry> entry = *it;
      it = running.erase(it);
      entry->thread.join();
      const std::shared_ptr<Task> task = entry->task;
      const int event = TASK_READY;
      // By index: a listener may add listeners.
      for (size_t i = 0; i < listeners.size(); ++i)
        listeners[i]->onTaskEvent(event, task->id(), task.get());
    }
  }
};

TaskManager::TaskManager() : imp_(std::make_unique<TaskManagerImp>()) {}

TaskManager::~TaskManager() {
  // All asked first, so that they wind down together.
  for (const std::shared_ptr<TaskEntry>& entry : imp_->running) entry->task->requestStop();
  for (const std::shared_ptr<TaskEntry>& entry : imp_->running)
    if (entry->thread.joinable()) entry->thread.join();
}

void TaskManager::addTask(std::shared_ptr<Task> task) {
  task->imp_->managerLock = imp_->sharedLock;
  imp_->pending.push_back(std::make_shared<TaskEntry>(std::move(task)));
}

void TaskManager::addListener(TaskListener* listener) { imp_->listeners.push_back(listener); }

void TaskManager::update() {
  imp_->startNext();
  imp_->reportFinished();
}

size_t TaskManager::pendingCount() const { return imp_->pending.size(); }

size_t TaskManager::runningCount() const { return imp_->running.size(); }

}  // namespace tasks
