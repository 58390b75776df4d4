// Mixing two ARGB colours byte by byte.
#pragma once

#include <cstdint>

// from x (1 - w) + to x w for each of the four bytes, truncated.
inline uint32_t blendColours(uint32_t from, uint32_t to, double w) {
  uint32_t blended = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const double a = (from >> shift) & 0xFFu;
    const double b = (to >> shift) & 0xFFu;
    blended |= static_cast<uint32_t>(a * (1 - w) + b * w) << shift;
  }
  return blended;
}
