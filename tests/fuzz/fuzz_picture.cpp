// A downloaded picture decoded as the texture loader does: GIFs by their
// first frame, everything else by the general decoder.
#include <cstddef>
#include <cstdint>

#include "render/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ember::Picture picture = ember::isGif(data, size) ? ember::decodeGifFirstFrame(data, size)
                                                          : ember::decodePicture(data, size);
  if (!picture.empty() &&
      picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4)
    __builtin_trap();
  return 0;
}
