// Slow work (a download, a picture decode) runs as a task: begin, a loop of
// steps until done or out of time, end, all on a worker thread of its own
// started by a TaskManager, which reports the finished task on the thread
// that polls it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tasks {

// Task events. The manager only ever sends TASK_READY, once per task,
// whatever the outcome; listeners ignore the other values.
enum TaskEvent : int {
  TASK_READY = 0,
  TASK_STOPPED = 1,
  TASK_ERROR = 2,
};

// "TASK_READY", "TASK_STOPPED", "TASK_ERROR", else "TASK_UNKNOWN_EVENT".
const char* taskEventName(int event);

class Task;

// Receives the events of a manager on the polling thread. Not owned by the
// manager, and never deleted through this interface.
class TaskListener {
 public:
  virtual void onTaskEvent(const int& event, const std::string& id, Task* task) = 0;

 protected:
  ~TaskListener() = default;
};

class Task {
 public:
  Task();
  virtual ~Task();
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;

  // Pause between two steps, in milliseconds.
  virtual uint32_t sleepInterval() const { return 1; }
  // Time limit of the step loop in milliseconds; 0 = none.
  virtual uint32_t timeout() const { return 0; }
  // The name used in events; "TASK_UNKNOWN_ID" until setId.
  virtual const std::string& id() const;

  // Once on the worker thread, before the first step.
  virtual void begin() = 0;
  // One unit of work.
  virtual void step() = 0;
  // Once on the worker thread, after the loop (also after an exception).
  virtual void end() = 0;
  // The time limit passed; true when the task could still deliver a result.
  virtual bool onTimeout() = 0;
  virtual bool isDone() const = 0;

  // Enters the lock of the manager the task was added to, shared by all of
  // that manager's tasks (nothing before addTask). Locking again while
  // holding it keeps a single hold. Worker threads only.
  virtual void lock();
  virtual void lock() const;
  // Leaves it; nothing when not held.
  virtual void unlock();

  // Asks the task to end soon: the step loop ends after the current step,
  // and a long step (a download) should look at stopRequested and give up.
  // Any thread.
  void requestStop();
  bool stopRequested() const;

  void setId(const std::string& id);

 private:
  friend class TaskManager;
  struct TaskImp;
  std::unique_ptr<TaskImp> imp_;
};

}  // namespace tasks
