/*
 * Builds the real or virtual show clock; virtual time is an atomic counter that only advance
 * moves.
 */
#include "platform/show_clock.h"

#include "platform/clock.h"

namespace platform {
namespace {

// Keeps 0 off the clock: a start of 0 becomes 1, and an advance that wraps to exactly 0 also
// becomes 1.
uint32_t notZero(uint32_t ms) { return ms == 0 ? 1 : ms; }

}  // namespace

ShowClock::ShowClock(bool isVirtual, uint32_t startMs)
    : virtual_(isVirtual), virtualNow_(notZero(startMs)) {}

ShowClock ShowClock::real() { return ShowClock(false, 0); }

ShowClock ShowClock::virtualAt(uint32_t startMs) { return ShowClock(true, startMs); }

uint32_t ShowClock::now() const { return virtual_ ? virtualNow_.load() : realTickCount(); }

void ShowClock::advance(uint32_t ms) {
  // The load and the store are each atomic, so a reader on another thread sees either the old time
  // or the new one.
  if (virtual_) virtualNow_.store(notZero(virtualNow_.load() + ms));
}

}  // namespace platform
