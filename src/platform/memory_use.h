// How much memory this process uses, as the kernel counts it, and how the
// allocator keeps it.
#pragma once

#include <cstdint>

namespace platform {

struct MemoryUse {
  uint64_t residentKb = 0;  // now
  uint64_t peakKb = 0;      // the most so far
};

// Zero where the system does not tell.
MemoryUse memoryUse();

// For a process that runs for days: every thread allocates from one of two
// malloc arenas. Otherwise glibc gives new threads arenas of their own (up
// to eight per core), and a show that starts its worker threads afresh
// every round leaves freed memory scattered over them: measured over ten
// rounds, the peak grew by 12 % and then stayed; with two arenas it does
// not grow.
void shareAllocatorArenas();

}  // namespace platform
