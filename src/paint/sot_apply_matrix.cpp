/*
 * Builds a placement matrix from a transform element and moves each point's position by it,
 * copying every other field of the point unchanged.
 */
#include "paint/sot_apply_matrix.h"

#include <glm/ext/matrix_transform.hpp>
#include <vector>

#include "timeline/vector_xml.h"

namespace {

constexpr float kRadiansPerDegree = 0.017453293f;

// The left-handed rotation about axis 0 (x), 1 (y) or 2 (z); the identity
// for any other axis.
glm::mat4 readRotation(Serializer::ElementReader& element) {
  // Missing children leave axis 0 and angle 0; a repeated one keeps its last value. An axis
  // outside 0 to 2 makes that rot contribute nothing.
  int32_t axis = 0;
  float degrees = 0;
  while (Serializer::ElementReader* child = element.nextChild()) {
    if (child->name() == "axis")
      child->readInt(&axis);
    else if (child->name() == "angle")
      child->readReal(&degrees);
  }
  if (axis < 0 || axis > 2) return glm::mat4(1.0f);
  glm::vec3 unit(0.0f);
  unit[axis] = 1.0f;
  return glm::rotate(glm::mat4(1.0f), degrees * kRadiansPerDegree, unit);
}

}  // namespace

void SOT_ApplyMatrix::transform(const StrokePoint& in, StrokePoint& out) {
  out = in;
  // w is taken as 1 and the result's w is dropped.
  const glm::vec4 moved = matrix * glm::vec4(in.x, in.y, in.z, 1.0f);
  out.x = moved.x;
  out.y = moved.y;
  out.z = moved.z;
}

void SOT_ApplyMatrix::read(Serializer::ElementReader& reader) {
  glm::vec3 position(0.0f);
  glm::vec3 scale(1.0f);
  std::vector<glm::mat4> rotations;
  while (Serializer::ElementReader* child = reader.nextChild()) {
    if (child->name() == "pos")
      readVector(*child, position);
    else if (child->name() == "scale")
      readVector(*child, scale);
    else if (child->name() == "rot")
      rotations.push_back(readRotation(*child));
  }
  // Row-vector order S * Rn * ... * R1 * T, written the GLM way round.
  matrix = glm::translate(glm::mat4(1.0f), position);
  // With pos (1,0,0), scale 2 and no rot, point (1,0,0) is scaled to (2,0,0) and then moved to
  // (3,0,0).
  for (const glm::mat4& rotation : rotations) matrix = matrix * rotation;
  matrix = glm::scale(matrix, scale);
}
