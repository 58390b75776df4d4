// The private record of a Task, shared with the TaskManager that runs it.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "tasks/task.h"

namespace tasks {

struct Task::TaskImp {
  // The lock of the manager the task was added to (null before addTask).
  // Shared, so that a task still running when its manager is destroyed
  // never locks a destroyed mutex.
  std::shared_ptr<std::recursive_mutex> managerLock;
  // The hold taken by lock(); declared after the lock it refers to.
  std::unique_lock<std::recursive_mutex> held;
  std::string id = "TASK_UNKNOWN_ID";
  std::atomic<bool> stop{false};
};

}  // namespace tasks
