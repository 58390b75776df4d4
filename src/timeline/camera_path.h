// A camera path: timed waypoints, evaluated at any time by Catmull-Rom
// between neighbouring poses and a smooth blend of their colours. Read from
// and written to camera files: top-level "wp" elements in time order.
#pragma once

#include <cstdint>
#include <vector>

#include "serializer/serializable.h"
#include "timeline/waypoint.h"

class CameraPath : public Serializer::Serializable {
 public:
  // One "wp" per waypoint at the top level of the document.
  void write(Serializer::ElementWriter& writer) override;
  // Appends the document's "wp" elements; others are skipped. Missing
  // vectors read as 0, a missing colour as opaque black, a missing time as
  // the previous waypoint's.
  void read(Serializer::ElementReader& reader) override;

  // The pose at `time` ms (less the start offset); kept as lastEvaluated.
  // Before the first waypoint it is the first pose, after the last the
  // last; without waypoints the last evaluated pose stays.
  const Waypoint& evaluate(double time);

  std::vector<Waypoint> waypoints;
  double startOffset = 0;
  int32_t segment = 0;
  Waypoint lastEvaluated;
};
