// A guard for the JPEG decoder: stb_image as Debian 12 ships it builds each
// Huffman table of a file without checking that its code counts add up to
// at most 256, and writes past the table when they do (a 9-byte file is
// enough). Files with such a table are refused before any decoding.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ember {

// False when the bytes are a JPEG (as the decoder recognises one) with a
// Huffman table of more than 256 codes anywhere the decoder could read one:
// in a table segment of the header, between scans, or behind padding. True
// for anything else.
bool jpegHuffmanTablesFit(const uint8_t* data, size_t size);

}  // namespace ember
