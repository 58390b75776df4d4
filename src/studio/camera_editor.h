// The studio camera editor (F2): the keyboard flies the studio's camera and
// records its path, which F5 saves as a camera file for the show's shots.
// "StudioScene Editor" shows in the corner while it is on, and the show's
// camera follows the studio's instead of the other way round.
//
// Keys, while it is on: Tab leaves; Page Up / Page Down move up and down,
// Left / Right sideways, Up / Down forward and back, 0.05 a press; C / D
// turn about x, X / Z about y, W / Q about z, 0.05 radians a press; Space
// records a waypoint, the next one 5 seconds later; F5 saves.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/dialog.h"

class StudioScene;
namespace ember {
class FontWriter;
}

class StudioCameraEditor {
 public:
  explicit StudioCameraEditor(StudioScene& studio);

  // F2.
  void toggle();
  bool on() const { return on_; }
  // A key went down; nothing while the editor is off.
  void keyDown(int key);
  // The overlay, over the composited frame: "StudioScene Editor" at (20, 60)
  // in `font`, opaque black.
  void renderOverlay(ember::FontWriter* font);
  // Takes the save dialog's answer once it has come.
  void poll();

  int64_t pathTime() const { return pathTime_; }

 private:
  StudioScene& studio_;
  bool on_ = false;
  int64_t pathTime_ = 0;
  std::unique_ptr<platform::Dialog> saveDialog_;
};
