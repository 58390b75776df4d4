#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace platform {
namespace {

// The real clock starts at 1000 so that it is never 0.
const auto processStart = std::chrono::steady_clock::now();
constexpr uint32_t realClockBase = 1000;

std::atomic<bool> virtualActive{false};
std::atomic<uint32_t> virtualNow{realClockBase};

}  // namespace

uint32_t realTickCount() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - processStart);
  uint32_t tick = static_cast<uint32_t>(ms.count()) + realClockBase;
  return tick == 0 ? 1 : tick;
}

uint32_t tickCount() {
  return virtualActive.load() ? virtualNow.load() : realTickCount();
}

void sleepMs(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void useVirtualClock(uint32_t startMs) {
  virtualNow.store(startMs == 0 ? 1 : startMs);
  virtualActive.store(true);
}

void useRealClock() { virtualActive.store(false); }

bool virtualClockActive() { return virtualActive.load(); }

void advanceVirtualClock(uint32_t ms) {
  if (!virtualActive.load()) return;
  uint32_t next = virtualNow.load() + ms;
  virtualNow.store(next == 0 ? 1 : next);
}

}  // namespace platform
