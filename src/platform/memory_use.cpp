/*
 * Reads the kernel's per-process status text line by line and takes the resident and peak resident
 * sizes from it, in kilobytes.
 */
#include "platform/memory_use.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace platform {

MemoryUse memoryUse() {
  MemoryUse use;
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // "VmRSS:     123456 kB"
    unsigned long long kilobytes = 0;
    // Each line is tried against both keys; if the file cannot be read, both fields stay at zero.
    if (std::sscanf(line.c_str(), "VmRSS: %llu", &kilobytes) == 1) use.residentKb = kilobytes;
    if (std::sscanf(line.c_str(), "VmHWM: %llu", &kilobytes) == 1) use.peakKb = kilobytes;
  }
  return use;
}

}  // namespace platform
