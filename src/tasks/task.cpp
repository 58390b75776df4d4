#include "tasks/task.h"

#include "tasks/task_imp.h"

namespace tasks {

const char* taskEventName(int event) {
  switch (event) {
    case TASK_READY: return "TASK_READY";
    case TASK_STOPPED: return "TASK_STOPPED";
    case TASK_ERROR: return "TASK_ERROR";
    default: return "TASK_UNKNOWN_EVENT";
  }
}

Task::Task() : imp_(std::make_unique<TaskImp>()) {}

Task::~Task() = default;

const std::string& Task::id() const { return imp_->id; }

void Task::setId(const std::string& id) { imp_->id = id; }

void Task::lock() {
  if (!imp_->managerLock) return;
  // The new hold is taken before the old one is let go, so a task that locks
  // twice still holds the lock exactly once.
  std::unique_lock<std::recursive_mutex> hold(*imp_->managerLock);
  imp_->held = std::move(hold);
}

void Task::lock() const { const_cast<Task*>(this)->lock(); }

void Task::unlock() {
  if (imp_->held.owns_lock()) imp_->held.unlock();
}

void Task::requestStop() { imp_->stop.store(true, std::memory_order_release); }

bool Task::stopRequested() const { return imp_->stop.load(std::memory_order_acquire); }

}  // namespace tasks
