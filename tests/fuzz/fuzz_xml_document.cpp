// The XML reader as the show uses it: a document parsed from memory (its
// includes expanded from the scratch directory) walked with the cursor
// readers, every value read in every form; then the same text as a part
// definitions file, built into layers (with camera layers, whose paths are
// files too) and stepped on the virtual clock.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_scratch.h"
#include "serializer/document.h"
#include "serializer/exception.h"
#include "timeline/camera_layer.h"
#include "timeline/part_manager.h"
#include "timeline/waypoint.h"

namespace {

void walk(Serializer::ElementReader& element) {
  std::string text;
  int32_t integer = 0;
  double real = 0;
  uint32_t colour = 0;
  element.readText(&text);
  element.readInt(&integer);
  element.readReal(&real);
  element.readColour(&colour);
  element.readAttribute("type", &text);
  element.readId(&text);
  element.rewind();
  while (Serializer::ElementReader* child = element.nextChild()) walk(*child);
  element.rewind();
  // Named look-ups step over other names and rewind when they fail.
  while (element.getChild("layer")) {
  }
  element.getChild("length");
}

void buildParts(const std::string& path) {
  Waypoint camera;
  ShowContext context;
  context.camera = &camera;
  PartManager parts({{"camera", std::make_shared<LayerBuilder<CameraLayer>>()}}, &context);
  parts.load(path);
  parts.fillSequence();
  // 64 frames of 40 ms of show time.
  for (uint32_t now = 1000; now < 1000 + 64 * 40 && parts.current(); now += 40) parts.step(now);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzScratch& scratch = FuzzScratch::get();
  try {
    Serializer::DocumentMemoryReader document(reinterpret_cast<const char*>(data), size);
    walk(document);
  } catch (const Serializer::Exception&) {
  }
  try {
    buildParts(scratch.write("parts.xml", data, size));
  } catch (const Serializer::Exception&) {
  } catch (const ember::Exception&) {
  }
  return 0;
}
