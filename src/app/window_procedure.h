// What the show does with window events: the key table and the pointer.
#pragma once

#include "platform/platform.h"

class DemoDriver;

class WindowProcedure {
 public:
  // Keys other than Escape act on the driver's world once it exists.
  explicit WindowProcedure(DemoDriver& driver) : driver_(driver) {}
  void handle(const platform::Event& event);
  // While an editor is on, the timeline neither advances nor ends parts.
  bool timelineFrozen() const { return false; }

 private:
  DemoDriver& driver_;
};
