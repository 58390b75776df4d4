// One pulsing segment of the spectrum arcs: an arc that remembers its span
// before the ring's rotation and bounces its outer radius between two bounds.
#pragma once

#include "render/arc.h"

struct FancyArc : ember::graphics::Arc {
  // 18 degrees or less need at most 5 vertex pairs; 20 vertices leave room.
  static constexpr int capacity = 20;

  FancyArc() : Arc(capacity) {}

  // Signed step factor of the radius; turned over at each bounce.
  float direction = 0;
  // The outer radius now; 0 until the first frame puts it on the bounds.
  float radius = 0;
  // The span in degrees before the ring's rotation is added.
  float baseStart = 0;
  float baseEnd = 0;
  // Radius step per frame before the direction factor.
  float rate = 0.01f;
};
