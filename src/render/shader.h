// The effect interface the canvas, the stroke painter and the demo driver
// draw through.
#pragma once

#include <string>

#include <glm/mat4x4.hpp>

namespace ember {

class Shader {
 public:
  virtual ~Shader() = default;
  // Leaves no effect program on the device: the next draw uses the built-in
  // fixed-function shader.
  virtual void resetPixelShader() = 0;
  // Makes a technique current; 0, or -1 when unloaded or unknown.
  virtual int setTechnique(const std::string& name) = 0;
  virtual void setMatrix(const std::string& name, const glm::mat4& matrix) = 0;
  // Starts the current technique; the number of passes, or -1.
  virtual int begin() = 0;
  virtual void beginPass(int index) = 0;
  virtual void endPass() = 0;
  virtual void end() = 0;
};

}  // namespace ember
