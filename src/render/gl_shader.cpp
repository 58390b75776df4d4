/*
 * Loads an effect file into techniques of compiled GL programs and runs their passes. load keeps
 * the result only when every pass builds. beginPass binds a pass program, sends it every stored
 * parameter and marks an effect pass active so that prepareDraw leaves the program alone. endPass
 * and resetPixelShader hand drawing back to the built-in program. Parameters live in a name-keyed
 * map tied to no program, so they survive reloads.
 */
#include "render/gl_shader.h"

#include <epoxy/gl.h>

#include <fstream>
#include <sstream>

#include <glm/gtc/type_ptr.hpp>

#include "platform/platform.h"
#include "render/effect_file.h"
#include "render/fixed_function.h"
#include "render/program_builder.h"
#include "render/vela_texture.h"

namespace ember {
namespace {

// Effect textures use units from here on, clear of the stages that
// bindTexture manages.
constexpr int firstEffectTextureUnit = 16;

bool readFile(const std::string& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream content;
  content << file.rdbuf();
  text = content.str();
  return true;
}

}  // namespace

GlShader::~GlShader() {
  // Clears the effect-pass flag so later draws return to the built-in program.
  if (activePass_ >= 0) setEffectPassActive(false);
}

void GlShader::load(const std::string& path) {
  path_ = path;
  // The active pass index points into techniques that are about to be cleared.
  if (activePass_ >= 0) endPass();
  techniques_.clear();
  // Cleared before building, so after a failure the shader reports not loaded instead of keeping
  // the old techniques.
  technique_ = 0;

  std::string text, error;
  EffectSource source;
  std::vector<Technique> techniques;
  if (!readFile(path, text)) {
    error = path + ": cannot open the file";
  } else if (!parseEffect(text, source, error)) {
    error = path + ": " + error;
  } else {
    for (const EffectTechniqueSource& technique : source.techniques) {
      Technique built{technique.name, {}};
      for (const EffectPassSource& pass : technique.passes) {
        std::string log;
        GlObject program = buildProgram(pass.vertex, pass.fragment, log);
        // Errors pile up across all passes, one line each, so one report names every failing pass.
        // The built list is then thrown away.
        if (!program) error += path + ": technique " + technique.name + ", pass " + pass.name +
                               ": " + log + "\n";
        built.passes.push_back({std::move(program)});
      }
      techniques.push_back(std::move(built));
    }
  }
  if (!error.empty()) {
    noticePrint("%s", error.c_str());
    platform::reportFatalError("Shader compile error.", error);
    return;
  }
  techniques_ = std::move(techniques);
  debugPrint("FX file: \"%s\" loaded succesfully.\n", path.c_str());
}

void GlShader::reload() {
  if (!path_.empty()) load(path_);
}

void GlShader::setFloat(const std::string& name, float value) { parameters_[name] = value; }
void GlShader::setInt(const std::string& name, int value) { parameters_[name] = value; }
void GlShader::setVector(const std::string& name, const glm::vec4& value) {
  parameters_[name] = value;
}
void GlShader::setMatrix(const std::string& name, const glm::mat4& matrix) {
  parameters_[name] = matrix;
}
void GlShader::setTexture(const std::string& name, const std::shared_ptr<VelaTexture>& texture) {
  parameters_[name] = texture;
}

void GlShader::commitChanges() {
  if (isLoaded() && activePass_ >= 0) applyParameters();
}

void GlShader::applyParameters() {
  GLuint program = techniques_[technique_].passes[activePass_].program.get();
  int unit = firstEffectTextureUnit;
  for (const auto& [name, value] : parameters_) {
    // Names the bound program lacks are skipped. The map is sorted by name, so texture units
    // follow name order: textures "a" and "b" get units 16 and 17.
    GLint location = glGetUniformLocation(program, name.c_str());
    if (location < 0) continue;
    if (auto* f = std::get_if<float>(&value)) glUniform1f(location, *f);
    else if (auto* i = std::get_if<int>(&value)) glUniform1i(location, *i);
    else if (auto* v = std::get_if<glm::vec4>(&value)) glUniform4fv(location, 1, glm::value_ptr(*v));
    else if (auto* m = std::get_if<glm::mat4>(&value))
      glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(*m));
    else if (auto* t = std::get_if<std::shared_ptr<VelaTexture>>(&value)) {
      glActiveTexture(GL_TEXTURE0 + unit);
      // A null texture, or one with no GL texture, binds the white texture.
      glBindTexture(GL_TEXTURE_2D, *t && (*t)->glTexture() ? (*t)->glTexture() : whiteTexture());
      glUniform1i(location, unit++);
    }
  }
  // Unit 0 is made active again for the texture binds that follow.
  glActiveTexture(GL_TEXTURE0);
}

void GlShader::resetPixelShader() {
  setEffectPassActive(false);
  activePass_ = -1;
}

int GlShader::setTechnique(const std::string& name) {
  for (size_t i = 0; i < techniques_.size(); ++i) {
    if (techniques_[i].name == name) {
      technique_ = static_cast<int>(i);
      // 0 when found. -1 otherwise, with the current technique unchanged.
      return 0;
    }
  }
  return -1;
}

int GlShader::begin() {
  if (!isLoaded()) return -1;
  // The pass count of the current technique, or -1 when nothing is loaded.
  return static_cast<int>(techniques_[technique_].passes.size());
}

void GlShader::beginPass(int index) {
  // An index out of range changes nothing.
  if (!isLoaded() || index < 0) return;
  if (index >= static_cast<int>(techniques_[technique_].passes.size())) return;
  activePass_ = index;
  glUseProgram(techniques_[technique_].passes[index].program.get());
  applyParameters();
  setEffectPassActive(true);
}

void GlShader::endPass() {
  if (!isLoaded()) return;
  activePass_ = -1;
  setEffectPassActive(false);
}

// Nothing to do here; each pass is closed by endPass.
void GlShader::end() {}

}  // namespace ember
