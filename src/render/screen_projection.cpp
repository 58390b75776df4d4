#include "render/screen_projection.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "render/render_states.h"

namespace ember {

void ScreenProjection::set(float left, float top, float right, float bottom) {
  active_ = true;
  glm::mat4 projection = glm::orthoLH_ZO(left, right, bottom, top, -100.0f, 100.0f);
  // "On the right" in the row-vector convention: the scaling applies after
  // the projection.
  if (!fixedScale_) projection = glm::scale(glm::mat4(1.0f), glm::vec3(scale, scale, 1.0f)) * projection;
  setTransform(TRANSFORM_PROJECTION, &projection);
}

}  // namespace ember
