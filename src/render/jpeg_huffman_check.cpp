#include "render/jpeg_huffman_check.h"

namespace ember {
namespace {

constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr uint8_t kHuffmanTables = 0xC4;
constexpr uint8_t kStartOfScan = 0xDA;
constexpr int kMostCodes = 256;

// Reads the way the decoder does: past the end every byte is 0.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t at(size_t p) const { return p < size_ ? data_[p] : 0; }
  size_t size() const { return size_; }
  size_t length16(size_t p) const { return static_cast<size_t>(at(p) << 8 | at(p + 1)); }

 private:
  const uint8_t* data_;
  size_t size_;
};

// The tables of one segment, read as the decoder reads them: it builds each
// table from its counts before it checks them against the segment length.
bool tablesFit(const ByteReader& bytes, size_t p) {
  long remaining = static_cast<long>(bytes.length16(p)) - 2;
  p += 2;
  while (remaining > 0) {
    int codes = 0;
    for (size_t i = 1; i <= 16; ++i) codes += bytes.at(p + i);
    if (codes > kMostCodes) return false;
    p += 17 + static_cast<size_t>(codes);
    remaining -= 17 + codes;
  }
  return true;
}

// Where the entropy-coded data that starts at `p` ends: at the first marker
// other than a stuffed zero or a restart.
size_t endOfScanData(const ByteReader& bytes, size_t p) {
  for (; p + 1 < bytes.size(); ++p) {
    if (bytes.at(p) != 0xFF) continue;
    const uint8_t next = bytes.at(p + 1);
    if (next != 0x00 && next != 0xFF && (next < 0xD0 || next > 0xD7)) return p;
  }
  return bytes.size();
}

}  // namespace

bool jpegHuffmanTablesFit(const uint8_t* data, size_t size) {
  if (data == nullptr) return true;
  const ByteReader bytes(data, size);
  // The decoder takes any run of 0xFF before a marker, the first one too.
  size_t p = 0;
  if (bytes.at(p) != 0xFF) return true;
  while (p < size && bytes.at(p) == 0xFF) ++p;
  if (p >= size || bytes.at(p) != kStartOfImage) return true;
  ++p;

  while (p < size) {
    // Bytes between segments are passed over up to the next marker.
    while (p < size && bytes.at(p) != 0xFF) ++p;
    while (p < size && bytes.at(p) == 0xFF) ++p;
    if (p >= size) break;
    const uint8_t marker = bytes.at(p++);
    if (marker == kEndOfImage) break;
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    if (marker == kHuffmanTables && !tablesFit(bytes, p)) return false;
    const size_t length = bytes.length16(p);
    p += length;
    if (marker == kStartOfScan) p = endOfScanData(bytes, p);
  }
  return true;
}

}  // namespace ember
