// The canvas grain drifts all the time and faster with the bass of the
// music: band 0 moves the first noise layer, band 1 the second.
#pragma once

class CanvasSurface;

// Moves the grain for `deltaSeconds` of show time; `spectrum` (may be null:
// no music yet) holds the current bands.
void moveCanvasGrain(CanvasSurface& canvas, const float* spectrum, double deltaSeconds);
