// The path the studio camera editor builds while it steers a camera by
// hand: it moves and turns the driven pose and records copies of it.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

#include "timeline/camera_path.h"

class CameraPathRecorder : public CameraPath {
 public:
  // Appends a copy of the driven pose with t = time.
  void record(int64_t time);
  // Writes the path as a camera file; false when it cannot be written.
  bool save(const std::string& fileName);
  // Moves the driven pose by amount * v, v turned by the current angles.
  void move(const glm::vec3& v, float amount);
  // Pitch, yaw or roll += amount; the driven direction becomes the base
  // direction turned by the angles.
  void turnX(float amount);
  void turnY(float amount);
  void turnZ(float amount);
  // Driven direction = (0, 0, 5) turned by pitch and yaw; driven up =
  // (0, 1, 0) turned by roll.
  void update();

  // The camera moved and turned, set by the owner. While there is none,
  // record, move and update do nothing and turns change only the angles.
  Waypoint* drivenPose = nullptr;
  glm::vec3 baseDirection{0.0f, 0.0f, 1.0f};
  float pitch = 0;
  float yaw = 0;
  float yawOffset = 0;
  float roll = 0;

 private:
  // Turns a direction by the angles in the order pitch, yaw, roll.
  glm::vec3 turned(const glm::vec3& v) const;
  void turnDirection();
};
