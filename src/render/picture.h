// Pictures decoded to pixels, without GL, so that worker threads can decode
// and the main thread only uploads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ember {

// A picture whose header claims more pixels than 8192 x 8192, or a side
// longer than the textures take, is refused before any pixel is decoded, so
// a hostile file cannot exhaust memory.
constexpr long long maxPicturePixels = 8192LL * 8192;
constexpr int maxPictureSide = 16384;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // top row first, 4 bytes per pixel

  bool empty() const { return rgba.empty(); }
};

// A rectangle of texture coordinates, (u0, v0) to (u1, v1), v from the top.
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Where the picture can show when it is drawn blended: outside this
// rectangle, sampling with linear filtering and repeat wrapping reads only
// texels of alpha 0, so a dab trimmed to it paints exactly the same pixels.
// The whole square when any texel on an edge has alpha (wrapping brings it
// in on the other side) or none has.
UvRect visibleArea(const Picture& picture);

// JPEG, PNG, TGA, BMP. An empty picture when the bytes do not decode, the
// picture is too large, or a JPEG's Huffman table is corrupt
// (jpeg_huffman_check.h).
Picture decodePicture(const uint8_t* data, size_t size);
// GIF data ("GIF" first): the first frame of an animation, or the picture.
Picture decodeGifFirstFrame(const uint8_t* data, size_t size);
// Whether the bytes begin with "GIF".
bool isGif(const uint8_t* data, size_t size);
// Reads and decodes a file (any of the formats above); empty when it cannot.
Picture readPictureFile(const std::string& path);

}  // namespace ember
