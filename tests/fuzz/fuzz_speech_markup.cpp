// The speech markup translator on any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "well_formed_ssml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  translateSpeech(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
