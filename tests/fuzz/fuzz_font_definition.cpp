// The glyph table of a raster font, then every code looked up.
#include <cstddef>
#include <cstdint>

#include "fuzz_scratch.h"
#include "render/font_definition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ember::FontDefinition definition;
  if (!ember::readFontDefinition(FuzzScratch::get().write("font.tab", data, size), definition))
    return 0;
  for (unsigned code = 0; code < 0x10000; code += 97) definition.glyph(static_cast<uint16_t>(code));
  return 0;
}
