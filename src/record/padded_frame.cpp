/*
 * Copies an RGBA picture into a buffer of even size, repeating the last column and the last row
 * when needed.
 */
#include "record/padded_frame.h"

#include <cstddef>
#include <cstring>

namespace ember::record {

void copyPadded(const uint8_t* rgba, int width, int height, uint8_t* out) {
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  const size_t outRowBytes = static_cast<size_t>(evenSize(width)) * 4;
  for (int y = 0; y < height; ++y) {
    uint8_t* row = out + y * outRowBytes;
    std::memcpy(row, rgba + y * rowBytes, rowBytes);
    // For width 3: a row is 12 bytes and the output row is 16 bytes, so bytes 8..11 are copied
    // into 12..15.
    if (outRowBytes != rowBytes) std::memcpy(row + rowBytes, row + rowBytes - 4, 4);
  }
  // The row copied here is already padded, so the corner pixel repeats too.
  if (evenSize(height) != height)
    std::memcpy(out + height * outRowBytes, out + (height - 1) * outRowBytes, outRowBytes);
}

}  // namespace ember::record
