// The object the main loop talks to: it spreads the start-up work over many
// idle turns, then updates and renders one frame of the show per turn.
#pragma once

#include <memory>

#include "timeline/frame_clock.h"
#include "timeline/part_manager.h"

namespace platform {
class GlOutput;
}

class DemoDriver {
 public:
  // `output` is where frames are presented; not owned.
  explicit DemoDriver(platform::GlOutput& output);
  ~DemoDriver();
  DemoDriver(const DemoDriver&) = delete;
  DemoDriver& operator=(const DemoDriver&) = delete;

  // One phase of the start-up; returns the next phase number, 1 while
  // waiting, and 0 when the show is ready to play.
  int initStep();
  // Called once when initStep has returned 0: the sequence is filled.
  void initFinished();
  // Every idle turn, initialising or playing.
  void frameUpdate();
  bool hasLoadingScreen() const { return false; }
  void renderLoadingScreen() {}
  // One playing frame: the current part's render tree, then present.
  void frameRender();

  PartManager& partManager() { return *partManager_; }
  FrameClock& clock() { return *frameClock_; }

 private:
  platform::GlOutput& output_;
  std::unique_ptr<FrameClock> frameClock_;
  std::unique_ptr<PartManager> partManager_;
  int phase_ = 0;
};
