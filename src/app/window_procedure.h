// What the show does with window events: Escape ends it; the speech
// notification goes to the voice; keys and the pointer go to the driver's
// input dispatcher.
#pragma once

#include "platform/platform.h"

class DemoDriver;

class WindowProcedure {
 public:
  explicit WindowProcedure(DemoDriver& driver) : driver_(driver) {}
  void handle(const platform::Event& event);
  // While an editor is on, the timeline neither advances nor ends parts.
  bool timelineFrozen() const;

 private:
  DemoDriver& driver_;
};
