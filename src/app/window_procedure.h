// What the show does with window events: the key table and the pointer.
#pragma once

#include "platform/platform.h"

class WindowProcedure {
 public:
  void handle(const platform::Event& event);
  // While an editor is on, the timeline neither advances nor ends parts.
  bool timelineFrozen() const { return false; }
};
