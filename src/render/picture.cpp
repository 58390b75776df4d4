#include "render/picture.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>

#include "render/jpeg_huffman_check.h"

namespace ember {
namespace {

// stb_image reads every format from the same entry point; the header is
// checked first, so oversized pictures are refused without decoding them.
Picture decode(const uint8_t* data, size_t size) {
  Picture picture;
  if (data == nullptr || size == 0 || size > INT_MAX) return picture;
  if (!jpegHuffmanTablesFit(data, size)) return picture;
  int length = static_cast<int>(size);
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) return picture;
  if (width <= 0 || height <= 0 || width > maxPictureSide || height > maxPictureSide ||
      static_cast<long long>(width) * height > maxPicturePixels)
    return picture;
  stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (pixels == nullptr) return picture;
  picture.width = width;
  picture.height = height;
  picture.rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return picture;
}

}  // namespace

bool isGif(const uint8_t* data, size_t size) {
  return data != nullptr && size >= 3 && std::memcmp(data, "GIF", 3) == 0;
}

Picture decodePicture(const uint8_t* data, size_t size) {
  if (isGif(data, size)) return {};
  return decode(data, size);
}

// stb_image decodes exactly one frame of a GIF when asked through its
// single-picture entry point: the first, composed onto the logical screen.
// Like a picture drawn onto an opaque surface, the texture has no
// transparency.
Picture decodeGifFirstFrame(const uint8_t* data, size_t size) {
  if (!isGif(data, size)) return {};
  Picture picture = decode(data, size);
  for (size_t alpha = 3; alpha < picture.rgba.size(); alpha += 4) picture.rgba[alpha] = 255;
  return picture;
}

Picture readPictureFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
  if (isGif(bytes.data(), bytes.size())) return decodeGifFirstFrame(bytes.data(), bytes.size());
  return decodePicture(bytes.data(), bytes.size());
}

UvRect visibleArea(const Picture& picture) {
  const int width = picture.width;
  const int height = picture.height;
  if (width <= 0 || height <= 0 || picture.rgba.size() < size_t(width) * height * 4) return {};
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = picture.rgba.data() + size_t(y) * width * 4;
    for (int x = 0; x < width; ++x) {
      if (row[x * 4 + 3] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      // Alpha on an edge in both directions: the whole square, whatever
      // the rest holds. An opaque picture stops at its first texel.
      if ((left == 0 || right == width - 1) && (top == 0 || bottom == height - 1)) return {};
    }
  }
  if (right < 0) return {};
  // A sample at texel coordinate t blends texels floor(t - 1/2) and the one
  // after; it reaches texel x only for t in (x - 1/2, x + 3/2). One texel more
  // on each side keeps rounding in the interpolation on the safe side.
  UvRect area;
  if (left > 0 && right < width - 1) {
    area.u0 = std::max(0.0f, (left - 1.5f) / width);
    area.u1 = std::min(1.0f, (right + 2.5f) / width);
  }
  if (top > 0 && bottom < height - 1) {
    area.v0 = std::max(0.0f, (top - 1.5f) / height);
    area.v1 = std::min(1.0f, (bottom + 2.5f) / height);
  }
  return area;
}

}  // namespace ember
