// The stroke camera and the paint effect: computes the view and projection
// of the frame's camera, and brackets all stroke drawing of a frame between
// beginStrokes and endStrokes.
#pragma once

#include <string>

#include <glm/mat4x4.hpp>

#include "render/gl_shader.h"
#include "timeline/waypoint.h"

// What the camera sees: a canvas culls strokes against it.
struct ViewVolume {
  float nearLimit = 0.1f;
  float farLimit = 25.0f;
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
};

class StrokeRenderer {
 public:
  static constexpr float fieldOfView = 0.785f;  // vertical, radians
  static constexpr float nearLimit = 0.1f;
  static constexpr float farLimit = 25.0f;

  // Loads data/fx/paint.fx.
  StrokeRenderer();

  // The view of the camera pose and the perspective of the canvas's aspect
  // ratio; the projection also becomes the device's, world and view the
  // identity. Once per frame before painting.
  void setCamera(const Waypoint& camera);
  // Blending and texture states for dabs, then the paint effect's first
  // pass with the projection (dab centres are in view space already).
  void beginStrokes();
  void endStrokes();
  // Reloads the paint effect.
  void reload() { effect_.reload(); }

  const ViewVolume& viewVolume() const { return volume_; }
  const glm::mat4& view() const { return volume_.view; }
  const glm::mat4& projection() const { return volume_.projection; }
  const glm::mat4& viewProjection() const { return volume_.viewProjection; }
  bool active() const { return active_; }
  ember::GlShader& effect() { return effect_; }

 private:
  ViewVolume volume_;
  ember::GlShader effect_;
  std::string techniqueName_;
  bool depthTestBefore_ = true;
  bool active_ = false;
};
