#include "picture_files.h"

#include <stb_image_write.h>

namespace {

void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  auto* bytes = static_cast<uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

void put16(std::vector<uint8_t>& out, int value) {
  out.push_back(value & 0xFF);
  out.push_back((value >> 8) & 0xFF);
}

}  // namespace

std::vector<uint8_t> encodePicture(const std::string& format, int width, int height,
                                   const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> out;
  if (format == "png") stbi_write_png_to_func(appendBytes, &out, width, height, 4, rgba.data(), width * 4);
  else if (format == "tga") stbi_write_tga_to_func(appendBytes, &out, width, height, 4, rgba.data());
  else if (format == "jpg") stbi_write_jpg_to_func(appendBytes, &out, width, height, 4, rgba.data(), 95);
  else if (format == "bmp") stbi_write_bmp_to_func(appendBytes, &out, width, height, 4, rgba.data());
  return out;
}

std::vector<uint8_t> gifHeaderOnly(int width, int height) {
  std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
  put16(out, width);
  put16(out, height);
  out.insert(out.end(), {0x80 | 0x70 | 0x01, 0, 0});  // 4-entry global palette follows
  return out;
}

// Palette entry 0 is the first colour, 1 the second. Each frame's pixels are
// LZW-coded with a clear code before every two pixels, so the code size
// stays at 3 bits: clear, p, p, clear, p, p, end.
std::vector<uint8_t> twoFrameGif(uint32_t firstColour, uint32_t secondColour) {
  std::vector<uint8_t> out = gifHeaderOnly(2, 2);
  for (uint32_t colour : {firstColour, secondColour, 0u, 0u}) {
    out.push_back((colour >> 16) & 0xFF);
    out.push_back((colour >> 8) & 0xFF);
    out.push_back(colour & 0xFF);
  }
  for (int index : {0, 1}) {
    out.insert(out.end(), {0x21, 0xF9, 0x04, 0x00, 10, 0, 0, 0x00});  // 0.1 s per frame
    out.push_back(0x2C);
    put16(out, 0);
    put16(out, 0);
    put16(out, 2);
    put16(out, 2);
    out.push_back(0x00);
    out.push_back(2);  // LZW minimum code size
    const int codes[] = {4, index, index, 4, index, index, 5};
    uint32_t bits = 0;
    int count = 0;
    for (int code : codes) {
      bits |= uint32_t(code) << count;
      count += 3;
    }
    out.push_back(3);
    out.push_back(bits & 0xFF);
    out.push_back((bits >> 8) & 0xFF);
    out.push_back((bits >> 16) & 0xFF);
    out.push_back(0);
  }
  out.push_back(0x3B);
  return out;
}
