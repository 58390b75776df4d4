// Small picture files in the formats the texture loader reads, made in
// memory for the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Encodes RGBA pixels (top row first) as "png", "tga", "jpg" or "bmp".
std::vector<uint8_t> encodePicture(const std::string& format, int width, int height,
                                   const std::vector<uint8_t>& rgba);
// A 2 x 2 animated GIF of two frames, each filled with one colour (0xRRGGBB).
std::vector<uint8_t> twoFrameGif(uint32_t firstColour, uint32_t secondColour);
// The 13 header bytes of a GIF claiming the given size, with no pixels.
std::vector<uint8_t> gifHeaderOnly(int width, int height);
