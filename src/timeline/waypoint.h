// One timed camera pose: where the camera is, where it looks, which way is
// up, and a colour carried along. The show camera is one such record.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

struct Waypoint {
  glm::vec3 p{0.0f};  // position
  glm::vec3 d{0.0f};  // viewing direction: the camera looks at p + d
  glm::vec3 u{0.0f};  // up
  double t = 0;       // ms from the start of the path
  double dt = 0;      // t minus the previous waypoint's t
  uint32_t c = 0xFFFFFFFF;
  uint32_t c2 = 0;
};

// The left-handed look-at view of the pose (eye p, target p + d, up u), in
// the D3D layout: row vectors, translation in the fourth row. In GLM terms
// a point goes to view space as view * point.
glm::mat4 viewMatrix(const Waypoint& pose);
