// The object the main loop talks to: it spreads the start-up work over many
// idle turns, then updates and renders one frame of the show per turn.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "app/command_line.h"
#include "app/demo_world.h"
#include "timeline/frame_clock.h"
#include "timeline/part_manager.h"

class DemoDriver {
 public:
  // Draws on the display (render/display.h), which exists before the driver.
  // The screenshots are taken of the first frame presented at or after
  // their show time.
  explicit DemoDriver(std::vector<ScreenshotRequest> screenshots = {});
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
  // One playing frame: clear to black, the current part's render tree, then
  // present and take the screenshots that are due.
  void frameRender();

  PartManager& partManager() { return *partManager_; }
  FrameClock& clock() { return *frameClock_; }
  // The show's subsystems; null before the first start-up step.
  DemoWorld* world() { return world_.get(); }

 private:
  void takeDueScreenshots();
  // The last wait of the start-up: true once it may end.
  bool readyToPlay();
  // The canvas grain moves faster with the bass of the music.
  void advanceCanvasGrain();

  std::deque<ScreenshotRequest> screenshots_;  // by show time
  std::unique_ptr<FrameClock> frameClock_;
  std::unique_ptr<PartManager> partManager_;
  std::unique_ptr<DemoWorld> world_;
  int phase_ = 0;
  int readyPolls_ = 0;
};
