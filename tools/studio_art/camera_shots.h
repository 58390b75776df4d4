// The studio's camera shots: close-ups of the anchor and the commentator,
// the anchor's face for lip sync, and the pan from one to the other. Each
// drifts gently over its length and holds after its last waypoint.
#pragma once

#include <string>
#include <vector>

#include "timeline/camera_path.h"

struct CameraShot {
  std::string name;  // the file is data/cam/<name>.xml
  CameraPath path;
};

std::vector<CameraShot> studioShots();

// Writes every shot into `directory`; false when one cannot be written.
bool writeShots(const std::vector<CameraShot>& shots, const std::string& directory);
