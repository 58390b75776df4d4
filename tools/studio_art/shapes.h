// Control points for strokes: arcs, curves and fills, in the picture plane
// (x right, y up) at a given depth z.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "art_random.h"

using Points = std::vector<glm::vec3>;

constexpr float kPi = 3.14159265f;

// `count` points on the ellipse around `centre` from angle a0 to a1
// (radians, counter-clockwise from +x), both ends included.
Points ellipseArc(const glm::vec3& centre, float rx, float ry, float a0, float a1, int count);

// `count` points on the quadratic or cubic Bezier curve, both ends included.
Points bezier(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, int count);
Points bezier(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
              int count);

// A straight run from a to b, bowed sideways by `bow` (scene units, to the
// left of the direction of travel) in the middle; `count` points.
Points bowedLine(const glm::vec3& a, const glm::vec3& b, float bow, int count);

// Parallel strokes across a region: lines at `angle` (radians) every
// `spacing` (jittered), clipped to where `inside` holds; each run becomes a
// bowed stroke of `count` points at depth z. Runs shorter than `minLength`
// are dropped.
std::vector<Points> hatch(const std::function<bool(float x, float y)>& inside, glm::vec2 low,
                          glm::vec2 high, float z, float angle, float spacing, float bow, int count,
                          float minLength, ArtRandom& random);
