// The stroke font file, then text written with it into a stroke object.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_scratch.h"
#include "paint/stroke_font.h"
#include "paint/stroke_object.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StrokeFont font;
  font.loadFont(FuzzScratch::get().write("font.txt", data, size));
  StrokeObject object;
  std::string text;
  for (int code = 1; code < 256; ++code) text += static_cast<char>(code);
  text += "\xC5\x9A\xD0\x96\xCE\x91";  // Ś Ж Α, keyed in UTF-8
  font.writeText(glm::vec3(0.0f), text, object, 0.5f);
  return 0;
}
