// The real clock. The show's own time is a ShowClock (platform/show_clock.h)
// that the program hands round; this one is for what must run in real time
// whatever the show does, such as worker threads and start-up deadlines.
#pragma once

#include <cstdint>

namespace platform {

// Milliseconds since the process started, plus 1000; never 0.
uint32_t realTickCount();
// Sleeps for real.
void sleepMs(uint32_t ms);

}  // namespace platform
