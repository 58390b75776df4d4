// One point of a stroke: where it is, its colour and its brush size.
#pragma once

#include <cstdint>

struct StrokePoint {
  float x = 0;
  float y = 0;
  float z = 0;
  uint32_t colour = 0xFF000000;  // ARGB
  // Already multiplied by the stroke's scale when the point was appended.
  float size = 0.01f;
  double time = 0;  // kept in files, not used by painting
};
