// The show camera: the one pose record that camera layers write while they
// run and renderers read to build their view. Its owner (the show's world)
// publishes it; before that there is none.
#pragma once

#include "timeline/waypoint.h"

Waypoint* showCamera();
void setShowCamera(Waypoint* camera);
