// How much memory this process uses, as the kernel counts it.
#pragma once

#include <cstdint>

namespace platform {

struct MemoryUse {
  uint64_t residentKb = 0;  // now
  uint64_t peakKb = 0;      // the most so far
};

// Zero where the system does not tell.
MemoryUse memoryUse();

}  // namespace platform
