#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace platform {
namespace {

// The real clock starts at 1000 so that it is never 0.
const auto processStart = std::chrono::steady_clock::now();
constexpr uint32_t realClockBase = 1000;

}  // namespace

uint32_t realTickCount() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - processStart);
  uint32_t tick = static_cast<uint32_t>(ms.count()) + realClockBase;
  return tick == 0 ? 1 : tick;
}

void sleepMs(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace platform
