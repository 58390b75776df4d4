/*
 * Drives the show camera along a path: start rewinds it, each advance writes the pose at the
 * layer's elapsed time into the context camera, and read appends the waypoints of every "path"
 * file.
 */
#include "timeline/camera_layer.h"

#include "serializer/document.h"
#include "timeline/waypoint.h"

void CameraLayer::start(uint32_t now) {
  path.startOffset = 0;
  path.segment = 0;
  StateGroup::start(now);
}

bool CameraLayer::advance() {
  const Waypoint& pose = path.evaluate(elapsed);
  // The pose is evaluated even without a camera, so path.lastEvaluated stays current.
  if (Waypoint* camera = context().camera) *camera = pose;
  return StateGroup::advance();
}

void CameraLayer::read(Serializer::ElementReader& reader) {
  Layer::read(reader);
  while (Serializer::ElementReader* child = reader.nextChild()) {
    if (child->name() != "path") continue;
    std::string fileName;
    child->readText(&fileName);
    Serializer::DocumentFileReader document(fileName);
    path.read(document);
  }
  reader.rewind();
}
