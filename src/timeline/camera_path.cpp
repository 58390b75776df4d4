/*
 * Holds timed camera waypoints, reads and writes them as "wp" elements, and turns a time into a
 * pose: evaluate finds the segment containing the time, runs Catmull-Rom over the four waypoints
 * around it for position, direction and up, and smoothstep-blends the colours.
 */
#include "timeline/camera_path.h"

#include <cmath>

#include "timeline/colour_blend.h"
#include "timeline/vector_xml.h"

namespace {

// Uniform Catmull-Rom: s = 0 gives p1 and s = 1 gives p2, while p0 and p3 only shape the tangents.
glm::vec3 catmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                     const glm::vec3& p3, float s) {
  const float s2 = s * s;
  const float s3 = s2 * s;
  return 0.5f * (p0 * (-s3 + 2 * s2 - s) + p1 * (3 * s3 - 5 * s2 + 2) +
                 p2 * (-3 * s3 + 4 * s2 + s) + p3 * (s3 - s2));
}

}  // namespace

void CameraPath::write(Serializer::ElementWriter& writer) {
  for (const Waypoint& waypoint : waypoints) {
    Serializer::ElementWriter* wp = writer.createChild("wp");
    writeVector(*wp, "p", waypoint.p);
    writeVector(*wp, "d", waypoint.d);
    writeVector(*wp, "u", waypoint.u);
    wp->createChild("c")->writeColour(waypoint.c);
    wp->createChild("t")->writeReal(waypoint.t);
  }
}

void CameraPath::read(Serializer::ElementReader& reader) {
  double previousTime = 0;
  while (Serializer::ElementReader* element = reader.nextChild()) {
    if (element->name() != "wp") continue;
    Waypoint waypoint;
    waypoint.c = 0xFF000000;
    // A waypoint without "t" inherits the previous time, so its dt is 0.
    waypoint.t = previousTime;
    while (Serializer::ElementReader* child = element->nextChild()) {
      const std::string& name = child->name();
      if (name == "p")
        readVector(*child, waypoint.p);
      else if (name == "d")
        readVector(*child, waypoint.d);
      else if (name == "u")
        readVector(*child, waypoint.u);
      else if (name == "c")
        child->readColour(&waypoint.c);
      else if (name == "t")
        child->readReal(&waypoint.t);
    }
    waypoint.dt = waypoint.t - previousTime;
    previousTime = waypoint.t;
    waypoints.push_back(waypoint);
  }
}

const Waypoint& CameraPath::evaluate(double time) {
  const double r = time - startOffset;
  const int n = static_cast<int>(waypoints.size());
  if (n == 0) return lastEvaluated;

  // Before the first waypoint the segment stays 0; at or past it, a time matching no interval
  // lands on the last index.
  segment = 0;
  if (r >= waypoints[0].t) {
    segment = n - 1;
    for (int i = 0; i + 1 < n; ++i)
      if (waypoints[i].t <= r && r < waypoints[i + 1].t) {
        segment = i;
        break;
      }
  }
  // Clamping repeats the end waypoints, so at the last segment w1 and w2 are the same pose.
  auto clamped = [n](int i) { return i < 0 ? 0 : (i >= n ? n - 1 : i); };
  const Waypoint& w0 = waypoints[clamped(segment - 1)];
  const Waypoint& w1 = waypoints[clamped(segment)];
  const Waypoint& w2 = waypoints[clamped(segment + 1)];
  const Waypoint& w3 = waypoints[clamped(segment + 2)];

  double s = (r - w1.t) / (w2.t - w1.t);
  // Equal times give 0/0, which becomes 0, or infinity, which becomes 1; r = 150 between t = 100
  // and 200 gives s = 0.5 and w = 0.5.
  if (std::isnan(s) || s < 0) s = 0;
  if (s > 1) s = 1;
  const float sf = static_cast<float>(s);
  const double w = s * s * (3 - 2 * s);

  Waypoint result;
  result.p = catmullRom(w0.p, w1.p, w2.p, w3.p, sf);
  result.d = catmullRom(w0.d, w1.d, w2.d, w3.d, sf);
  result.u = catmullRom(w0.u, w1.u, w2.u, w3.u, sf);
  result.c = blendColours(w1.c, w2.c, w);
  result.c2 = blendColours(w1.c2, w2.c2, w);
  result.t = 0;
  result.dt = 0;
  lastEvaluated = result;
  return lastEvaluated;
}
