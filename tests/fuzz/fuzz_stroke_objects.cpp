// The painted objects' files: the input read as a stroke-object file and as
// a scene (whose objects name further files, resolved in the scratch
// directory), then placed, emitted and sampled as the studio does.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_scratch.h"
#include "paint/scene.h"
#include "paint/stroke_object_group.h"
#include "serializer/exception.h"

namespace {

class Collector : public StrokeContainer {
 public:
  void addStroke(std::shared_ptr<Stroke> stroke) override { strokes.push_back(std::move(stroke)); }
  std::vector<std::shared_ptr<Stroke>> strokes;
};

void paint(Collector& collector) {
  for (const auto& stroke : collector.strokes) {
    stroke->bounds();
    const float last = static_cast<float>(stroke->pointCount());
    for (float u = -1.0f; u <= last; u += 0.5f) stroke->sample(u);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = FuzzScratch::get().write("objects.xml", data, size);
  try {
    StrokeObjectGroup group(path);
    group.snapshot();
    Collector collector;
    group.emit(collector);
    paint(collector);
  } catch (const Serializer::Exception&) {
  }
  try {
    Scene scene;
    readScene(nullptr, scene, path);
    bakeTransforms(scene);
    Collector collector;
    emitScene(scene, collector);
    paint(collector);
  } catch (const Serializer::Exception&) {
  } catch (const ember::Exception&) {
  }
  return 0;
}
