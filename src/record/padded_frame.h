// H.264 in 4:2:0 needs even sizes; an odd width or height grows by one
// column or row that repeats the edge, so nothing of the picture is lost.
#pragma once

#include <cstdint>

namespace ember::record {

inline int evenSize(int size) { return size + (size & 1); }

// Copies an RGBA picture (top row first) of width x height into `out`,
// which holds evenSize(width) x evenSize(height) pixels.
void copyPadded(const uint8_t* rgba, int width, int height, uint8_t* out);

}  // namespace ember::record
