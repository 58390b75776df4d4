// A pixel-style orthographic projection for drawing in screen space.
#pragma once

namespace ember {

class ScreenProjection {
 public:
  // Users pass false: the uniform scale is applied.
  explicit ScreenProjection(bool fixedScale = false) : fixedScale_(fixedScale) {}

  // Installs an off-centre orthographic projection (near -100, far 100) as
  // the projection transform: set(0, 0, w, h) puts the origin top-left with
  // y growing downward.
  void set(float left, float top, float right, float bottom);
  // Clears the active flag; the projection transform stays as it is.
  void release() { active_ = false; }

  bool active() const { return active_; }
  float scale = 1.0f;

 private:
  bool fixedScale_;
  bool active_ = false;
};

}  // namespace ember
