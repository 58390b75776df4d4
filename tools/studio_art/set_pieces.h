// The set around the people, each piece a stroke-object group in scene
// coordinates (see studio_layout.h): far ones first.
#pragma once

#include <memory>

#include "paint/stroke_font.h"
#include "paint/stroke_object_group.h"

// The wall: pale panels, and the window onto a city at dusk.
std::unique_ptr<StrokeObjectGroup> paintBackdrop();
// Soft studio lights: glows high on the wall and out-of-focus lights.
std::unique_ptr<StrokeObjectGroup> paintLights();
// The right of the wall: the "TAVRIN NEWS" panel over a row of screens and
// a "LIVE" tag.
std::unique_ptr<StrokeObjectGroup> paintScreens(StrokeFont& font);
// The banner the headline is written on, and the picture board's frame.
std::unique_ptr<StrokeObjectGroup> paintNewsWall();
// The prints on the board: a few big dabs that each show the whole picture.
std::unique_ptr<StrokeObjectGroup> paintBoardPrints();
// Pins holding the prints.
std::unique_ptr<StrokeObjectGroup> paintBoardPins();
// The desk's top, behind its front: painted before the people, whose
// hands rest on it.
std::unique_ptr<StrokeObjectGroup> paintDeskTop();
// The desk's front, in front of the people.
std::unique_ptr<StrokeObjectGroup> paintDesk();
// On the desk: microphones, a mug, a tablet.
std::unique_ptr<StrokeObjectGroup> paintDeskProps();
