// --screenshot: writes the first frame presented at or after each requested
// show time as a PNG of the back buffer.
#pragma once

#include <deque>
#include <vector>

#include "app/command_line.h"
#include "app/frame_observer.h"

class ScreenshotTaker : public FrameObserver {
 public:
  explicit ScreenshotTaker(std::vector<ScreenshotRequest> requests);
  // Names the screenshots the show ended before.
  ~ScreenshotTaker() override;

  void framePresented(double showTimeMs) override;

 private:
  std::deque<ScreenshotRequest> due_;  // by show time
};
