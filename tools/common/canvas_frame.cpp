/*
 * Draws one canvas frame in order: the surface begun with the built-in palette, the camera set,
 * the strokes painted between beginStrokes and endStrokes, and the surface composited without
 * presenting.
 */
#include "canvas_frame.h"

#include "net/kuler.h"

void paintCanvasFrame(CanvasSurface& surface, StrokeRenderer& renderer, PaintCanvas& canvas,
                      const Waypoint& camera) {
  surface.beginCanvas(ember::builtInPalette());
  renderer.setCamera(camera);
  renderer.beginStrokes();
  canvas.paintStrokes(renderer, renderer.view(), 0);
  renderer.endStrokes();
  surface.presentCanvas(false, 0);
}
