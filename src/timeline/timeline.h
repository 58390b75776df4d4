// The timeline: timed states and layers, the part definitions, the frame
// clock and the camera paths.
#pragma once

#include "timeline/camera_layer.h"
#include "timeline/camera_path.h"
#include "timeline/camera_path_recorder.h"
#include "timeline/frame_clock.h"
#include "timeline/layer.h"
#include "timeline/part_manager.h"
#include "timeline/show_context.h"
#include "timeline/state.h"
#include "timeline/waypoint.h"
