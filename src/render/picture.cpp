#include "render/picture.h"

#include <stb_image.h>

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

}  // namespace ember
