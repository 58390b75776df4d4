// The show clock on virtual time for as long as the object lives: declared
// before the members that read the clock when they are made (a sound system
// anchors its offline rendering there).
#pragma once

#include <cstdint>

#include "platform/clock.h"

class VirtualClockScope {
 public:
  explicit VirtualClockScope(uint32_t startMs = 1000) { platform::useVirtualClock(startMs); }
  ~VirtualClockScope() { platform::useRealClock(); }
  VirtualClockScope(const VirtualClockScope&) = delete;
  VirtualClockScope& operator=(const VirtualClockScope&) = delete;
};
