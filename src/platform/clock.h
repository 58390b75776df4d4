// The tick counter of the show. A live run reads the real millisecond clock;
// tests and headless runs switch to a virtual clock that moves only when
// told, so a whole show can be stepped deterministically.
#pragma once

#include <cstdint>

namespace platform {

// Milliseconds of the show clock; never 0 (0 means "never started" above).
uint32_t tickCount();
// Milliseconds of the real clock, whatever the show clock does. Worker
// threads time themselves with it.
uint32_t realTickCount();
// Sleeps for real.
void sleepMs(uint32_t ms);

// Switches the show clock to virtual time starting at `startMs` (not 0).
void useVirtualClock(uint32_t startMs = 1000);
// Back to the real clock.
void useRealClock();
bool virtualClockActive();
// Moves virtual time forward; does nothing on the real clock.
void advanceVirtualClock(uint32_t ms);

}  // namespace platform
