// Writes a stroke-object group as a stroke-object file that keeps each
// stroke's brush rotation: the group's own writer leaves the rotation
// parameters out, and the look of the brushwork depends on them.
#pragma once

#include <string>

#include "paint/stroke_object_group.h"

// One "stroke_object" per object of the group, in order, each starting with
// its "index"; before every stroke whose rotation differs from the one in
// force, its "rotationStart", "rotationStep" and "rotationMul". False when
// the file cannot be written.
bool writeStrokeObjectFile(StrokeObjectGroup& group, const std::string& path);
