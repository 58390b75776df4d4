/*
 * Builds a pose's view matrix with GLM's left-handed look-at.
 */
#include "timeline/waypoint.h"

#include <glm/ext/matrix_transform.hpp>

glm::mat4 viewMatrix(const Waypoint& pose) {
  return glm::lookAtLH(pose.p, pose.p + pose.d, pose.u);
}
