// The timeline: timed states and layers, the part definitions and the frame
// clock.
#pragma once

#include "timeline/frame_clock.h"
#include "timeline/layer.h"
#include "timeline/part_manager.h"
#include "timeline/state.h"
