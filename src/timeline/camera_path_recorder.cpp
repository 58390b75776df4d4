/*
 * Steers a camera pose by hand and records it as a path. Pitch, yaw plus yawOffset, and roll build
 * the rotation that turns moves and the base direction. record appends copies of the pose to the
 * waypoints, and save writes the path through a document writer. Without a driven pose, record,
 * move and the direction updates return at once.
 */
#include "timeline/camera_path_recorder.h"

#include <glm/ext/matrix_transform.hpp>

#include "serializer/document.h"

namespace {

const glm::vec3 kAxisX(1, 0, 0);
const glm::vec3 kAxisY(0, 1, 0);
const glm::vec3 kAxisZ(0, 0, 1);

glm::mat4 rotation(float angle, const glm::vec3& axis) {
  return glm::rotate(glm::mat4(1.0f), angle, axis);
}

// A direction (no translation) through a matrix in the D3D layout.
glm::vec3 asDirection(const glm::mat4& m, const glm::vec3& v) {
  return glm::vec3(m * glm::vec4(v, 0.0f));
}

}  // namespace

glm::vec3 CameraPathRecorder::turned(const glm::vec3& v) const {
  // Row vectors through Rx(pitch) * Ry(yaw) * Rz(roll): the GLM product
  // runs the other way round.
  const glm::mat4 m =
      rotation(roll, kAxisZ) * rotation(yaw + yawOffset, kAxisY) * rotation(pitch, kAxisX);
  return asDirection(m, v);
}

void CameraPathRecorder::record(int64_t time) {
  if (!drivenPose) return;
  Waypoint waypoint = *drivenPose;
  waypoint.t = static_cast<double>(time);
  waypoints.push_back(waypoint);
}

bool CameraPathRecorder::save(const std::string& fileName) {
  Serializer::DocumentFileWriter document(fileName);
  write(document);
  return document.save();
}

void CameraPathRecorder::move(const glm::vec3& v, float amount) {
  // With all angles and yawOffset zero, move((0, 0, 1), 2) shifts p by (0, 0, 2).
  if (drivenPose) drivenPose->p += amount * turned(v);
}

void CameraPathRecorder::turnDirection() {
  if (drivenPose) drivenPose->d = turned(baseDirection);
}

void CameraPathRecorder::turnX(float amount) {
  pitch += amount;
  turnDirection();
}

void CameraPathRecorder::turnY(float amount) {
  yaw += amount;
  turnDirection();
}

void CameraPathRecorder::turnZ(float amount) {
  roll += amount;
  turnDirection();
}

void CameraPathRecorder::update() {
  if (!drivenPose) return;
  const glm::mat4 pitchAndYaw = rotation(yaw + yawOffset, kAxisY) * rotation(pitch, kAxisX);
  // Roll leaves the direction alone here; with all angles and yawOffset zero, d = (0, 0, 5) and u
  // = (0, 1, 0).
  drivenPose->d = asDirection(pitchAndYaw, glm::vec3(0, 0, 5));
  drivenPose->u = asDirection(rotation(roll, kAxisZ), glm::vec3(0, 1, 0));
}
