/*
 * A file-scope pointer holds the show camera, null until set.
 */
#include "timeline/show_camera.h"

namespace {
Waypoint* theShowCamera = nullptr;
}

Waypoint* showCamera() { return theShowCamera; }
void setShowCamera(Waypoint* camera) { theShowCamera = camera; }
