/*
 * Turns curve parameters into stroke control points. The samplers step a parameter evenly from one
 * end to the other over `count` points, dividing by count - 1, so they expect count of at least 2.
 * hatch instead scans parallel lines across a bounding box, keeping the stretches where a caller's
 * predicate holds. Each stretch becomes a bowedLine at a fixed depth z.
 */
#include "shapes.h"

#include <cmath>
#include <glm/geometric.hpp>

Points ellipseArc(const glm::vec3& centre, float rx, float ry, float a0, float a1, int count) {
  Points points;
  for (int i = 0; i < count; ++i) {
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(count - 1);
    points.push_back(centre + glm::vec3(rx * std::cos(a), ry * std::sin(a), 0));
  }
  return points;
}

Points bezier(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, int count) {
  Points points;
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(count - 1);
    points.push_back((1 - t) * (1 - t) * p0 + 2 * t * (1 - t) * p1 + t * t * p2);
  }
  return points;
}

Points bezier(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
              int count) {
  Points points;
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(count - 1);
    const float s = 1 - t;
    points.push_back(s * s * s * p0 + 3 * s * s * t * p1 + 3 * s * t * t * p2 + t * t * t * p3);
  }
  return points;
}

Points bowedLine(const glm::vec3& a, const glm::vec3& b, float bow, int count) {
  const glm::vec3 along = b - a;
  const float length = std::sqrt(along.x * along.x + along.y * along.y);
  const glm::vec3 left =
      length > 0 ? glm::vec3(-along.y / length, along.x / length, 0) : glm::vec3(0);
  Points points;
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(count - 1);
    // 4t(1 - t) is 0 at both ends and 1 at t = 0.5, so the midpoint is pushed exactly `bow` along
    // the left normal. A zero-length segment gets no bow.
    points.push_back(a + t * along + left * (bow * 4 * t * (1 - t)));
  }
  return points;
}

std::vector<Points> hatch(const std::function<bool(float x, float y)>& inside, glm::vec2 low,
                          glm::vec2 high, float z, float angle, float spacing, float bow, int count,
                          float minLength, ArtRandom& random) {
  const glm::vec2 along(std::cos(angle), std::sin(angle));
  const glm::vec2 across(-along.y, along.x);
  const glm::vec2 centre = 0.5f * (low + high);
  // Half the box's diagonal, plus one spacing, so lines and scans at any angle reach past every
  // corner of the box.
  const float reach = 0.5f * glm::length(high - low) + spacing;
  const float step = spacing / 60;  // how finely a run is searched for its ends
  std::vector<Points> runs;
  // The first line starts at a random fraction of a spacing, and each gap is 0.8 to 1.2 spacings.
  for (float offset = -reach + random.range(0, spacing); offset < reach;
       offset += spacing * random.range(0.8f, 1.2f)) {
    const glm::vec2 base = centre + across * offset;
    bool inRun = false;
    glm::vec2 start(0);
    // The scan runs one step past `reach`, where `in` is forced false, so a run still inside at
    // the far end is closed and kept.
    for (float s = -reach; s <= reach + step; s += step) {
      const glm::vec2 p = base + along * s;
      const bool in = s <= reach && inside(p.x, p.y);
      if (in && !inRun) start = p;
      if (!in && inRun) {
        // The run ends at the last sample that was inside, one step back.
        const glm::vec2 end = p - along * step;
        if (glm::length(end - start) >= minLength)
          runs.push_back(bowedLine({start, z}, {end, z}, bow, count));
      }
      inRun = in;
    }
  }
  return runs;
}
