// The studio's scene file: which stroke-object file goes where.
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

struct SceneEntry {
  std::string id;
  std::string file;  // empty: a placeholder for strokes made at run time
  glm::vec3 position{0.0f};
  float turnDegrees = 0;  // about the vertical
  float scale = 1;
};

// Writes the "scene" document; false when the file cannot be written.
bool writeSceneFile(const std::vector<SceneEntry>& entries, const std::string& path);
