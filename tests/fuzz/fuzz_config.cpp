// The configuration file: loaded, then looked up by the dotted paths the show
// asks (and ones that are not there).
#include <cstddef>
#include <cstdint>

#include "fuzz_scratch.h"
#include "serializer/config.h"
#include "serializer/exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Config config;
  config.setFileName(FuzzScratch::get().write("config.xml", data, size));
  try {
    config.load();
    for (const char* path : {"", "screen", "screen.x", "screen.width", "shuffle", "stories",
                             "a.b.c", "screen.", ".", ".."}) {
      if (!config.has(path)) continue;
      config.getInt(path);
      config.getString(path);
    }
  } catch (const Serializer::Exception&) {
  } catch (const ember::Exception&) {
  }
  return 0;
}
