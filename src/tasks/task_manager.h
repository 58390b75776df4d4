// Queues tasks and runs at most two of them at a time, one worker thread
// each. Everything here is called from one thread (the main thread), which
// also receives every event: finished tasks are found by polling (update),
// never pushed across threads.
#pragma once

#include <cstddef>
#include <memory>

#include "tasks/task.h"

namespace tasks {

class TaskManager {
 public:
  TaskManager();
  // Drops the pending tasks, asks the running ones to stop and waits for
  // their threads: no task outlives its manager.
  ~TaskManager();
  TaskManager(const TaskManager&) = delete;
  TaskManager& operator=(const TaskManager&) = delete;

  // Queues the task; it starts at a later update.
  void addTask(std::shared_ptr<Task> task);
  // Listeners receive events in the order they were added.
  void addListener(TaskListener* listener);
  // Starts at most one pending task when fewer than two run, then reports
  // every finished task (TASK_READY to every listener) and forgets it.
  void update();

  size_t pendingCount() const;
  size_t runningCount() const;

 private:
  struct TaskManagerImp;
  std::unique_ptr<TaskManagerImp> imp_;
};

}  // namespace tasks
