// A camera file as a camera layer reads it, then evaluated across its
// time span and beyond.
#include <cstddef>
#include <cstdint>

#include "fuzz_scratch.h"
#include "serializer/document.h"
#include "serializer/exception.h"
#include "timeline/camera_path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CameraPath path;
  try {
    Serializer::DocumentFileReader document(FuzzScratch::get().write("path.xml", data, size));
    path.read(document);
  } catch (const Serializer::Exception&) {
    return 0;
  }
  const double end = path.waypoints.empty() ? 0 : path.waypoints.back().t;
  for (int step = -2; step <= 34; ++step) {
    const Waypoint& pose = path.evaluate(end * step / 32.0);
    viewMatrix(pose);
  }
  return 0;
}
