/*
 * Writes a stereo buffer as a 16-bit PCM WAV file: a 44-byte header, then interleaved left and
 * right samples, all little-endian, built in memory and written at once.
 */
#include "wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace {

void put16(std::vector<char>& out, uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}

void put32(std::vector<char>& out, uint32_t value) {
  put16(out, static_cast<uint16_t>(value & 0xFFFF));
  put16(out, static_cast<uint16_t>(value >> 16));
}

}  // namespace

void writeWav(const std::string& path, const StereoBuffer& audio) {
  const uint32_t dataBytes = static_cast<uint32_t>(audio.frames() * 4);
  std::vector<char> bytes;
  bytes.reserve(44 + dataBytes);
  for (char c : std::string("RIFF")) bytes.push_back(c);
  // The RIFF size counts everything after this field, which is the 36 remaining header bytes plus
  // the data.
  put32(bytes, 36 + dataBytes);
  for (char c : std::string("WAVEfmt ")) bytes.push_back(c);
  put32(bytes, 16);
  put16(bytes, 1);  // PCM
  put16(bytes, 2);
  put32(bytes, sampleRate);
  // Byte rate and block align follow from two channels of two bytes each.
  put32(bytes, sampleRate * 4);
  put16(bytes, 4);
  put16(bytes, 16);
  for (char c : std::string("data")) bytes.push_back(c);
  put32(bytes, dataBytes);
  for (size_t i = 0; i < audio.frames(); ++i) {
    for (float sample : {audio.left[i], audio.right[i]}) {
      // Clamping to ±1 before scaling keeps every value within the int16 range.
      long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
      put16(bytes, static_cast<uint16_t>(static_cast<int16_t>(value)));
    }
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // The stream's state is checked after close, so a failed open, write or flush surfaces here as
  // an exception.
  if (!out) throw std::runtime_error("cannot write " + path);
}
