// Background work: tasks that run on worker threads of their own and are
// reported, finished, on the thread that polls their manager.
#pragma once

#include "tasks/task.h"
#include "tasks/task_manager.h"
