// One whole frame of a single canvas, for the tools and benchmarks that
// paint strokes without a show around them.
#pragma once

#include "paint/canvas_surface.h"
#include "paint/paint_canvas.h"
#include "paint/stroke_renderer.h"
#include "timeline/waypoint.h"

// The paper and grain in the built-in palette, the canvas's strokes seen
// from `camera`, and the composite onto the back buffer, not presented.
void paintCanvasFrame(CanvasSurface& surface, StrokeRenderer& renderer, PaintCanvas& canvas,
                      const Waypoint& camera);
