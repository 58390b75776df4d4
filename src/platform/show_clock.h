// The clock of the show. A show in a window plays on the real millisecond
// clock; recordings, headless runs and tests play on virtual time that moves
// only when told, so that a whole show can be stepped deterministically. The
// program makes one and hands it to everything that runs on show time.
#pragma once

#include <atomic>
#include <cstdint>

namespace platform {

class ShowClock {
 public:
  static ShowClock real();
  // Virtual time starting at `startMs` (0 is taken as 1).
  static ShowClock virtualAt(uint32_t startMs = 1000);

  ShowClock(const ShowClock&) = delete;
  ShowClock& operator=(const ShowClock&) = delete;

  // Milliseconds; never 0, which the timeline takes for "never started".
  uint32_t now() const;
  bool isVirtual() const { return virtual_; }
  // Moves virtual time forward; does nothing on the real clock.
  void advance(uint32_t ms);

 private:
  ShowClock(bool isVirtual, uint32_t startMs);

  const bool virtual_;
  // Atomic, so that any thread may read the time while the main thread moves it.
  std::atomic<uint32_t> virtualNow_;
};

}  // namespace platform
