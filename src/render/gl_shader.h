// An effect loaded from one of our effect files (format: effect_file.cpp):
// techniques of passes, each pass one GL program, and parameters set by
// name that apply to whichever pass is drawn with.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "render/gl_object.h"
#include "render/shader.h"

namespace ember {

class VelaTexture;

class GlShader : public Shader {
 public:
  GlShader() = default;
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;
  ~GlShader() override;

  // Reads and compiles the file. On failure the box "Shader compile error."
  // with the compiler's log, a quit request, and an unloaded shader. Never
  // throws.
  void load(const std::string& path);
  // Loads the stored path again; nothing when there is none.
  void reload();
  bool isLoaded() const { return !techniques_.empty(); }
  const std::string& path() const { return path_; }

  // Parameters by name; they keep their values across passes and reloads
  // and reach the program at beginPass and commitChanges.
  void setFloat(const std::string& name, float value);
  void setInt(const std::string& name, int value);
  void setVector(const std::string& name, const glm::vec4& value);
  void setMatrix(const std::string& name, const glm::mat4& matrix) override;
  void setTexture(const std::string& name, const std::shared_ptr<VelaTexture>& texture);
  // Sends parameters changed inside a pass.
  void commitChanges();

  void resetPixelShader() override;
  int setTechnique(const std::string& name) override;
  int begin() override;
  void beginPass(int index) override;
  void endPass() override;
  void end() override;

 private:
  using Value = std::variant<float, int, glm::vec4, glm::mat4, std::shared_ptr<VelaTexture>>;
  struct Pass {
    GlObject program;
  };
  struct Technique {
    std::string name;
    std::vector<Pass> passes;
  };
  void applyParameters();

  std::string path_;
  std::vector<Technique> techniques_;
  std::map<std::string, Value> parameters_;
  int technique_ = 0;
  int activePass_ = -1;
};

}  // namespace ember
