// Polling a task manager the way the show does, for tests.
#pragma once

#include <chrono>
#include <thread>

#include "tasks/task_manager.h"

// Polls until no task is queued or running; false when that takes longer
// than `limit`.
inline bool pollUntilIdle(tasks::TaskManager& manager, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  do {
    if (std::chrono::steady_clock::now() > deadline) return false;
    manager.update();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (manager.pendingCount() + manager.runningCount() > 0);
  return true;
}
