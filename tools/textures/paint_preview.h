// A test sheet for the eye: brush strokes of several colours and sizes laid
// dab by dab over the canvas, the way the show paints them (dabs along a
// Catmull-Rom curve, 20 per point, turning a little each, alpha blended).
#pragma once

#include "image.h"

// The sheet at canvas size on top, and below it the middle of the sheet
// magnified twice.
Image paintPreview(const Image& canvas, const Image& brush);
