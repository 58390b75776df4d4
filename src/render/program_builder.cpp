/*
 * Turns two GLSL sources into one linked GL program. compile builds one stage with the version
 * line put in front and appends the compiler's log to the caller's string when it fails;
 * buildProgram attaches both stages, fixes the attribute locations and links. Both stages are
 * compiled before either result is checked, so one call reports the errors of both.
 */
#include "render/program_builder.h"

#include <epoxy/gl.h>

namespace ember {
namespace {

std::string shaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the terminating NUL, so a length of 12 leaves 11 characters once
  // the NUL is popped below.
  std::string log(length > 0 ? length : 0, '\0');
  if (length > 0) glGetShaderInfoLog(shader, length, nullptr, log.data());
  // The driver writes a NUL into the last byte, and it is dropped so the log appends as plain
  // text.
  if (!log.empty() && log.back() == '\0') log.pop_back();
  return log;
}

std::string programLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(length > 0 ? length : 0, '\0');
  if (length > 0) glGetProgramInfoLog(program, length, nullptr, log.data());
  if (!log.empty() && log.back() == '\0') log.pop_back();
  return log;
}

GlObject compile(GLenum kind, const std::string& source, const char* what, std::string& log) {
  GlObject shader = makeGlShaderObject(kind);
  // A #version line in the source itself would no longer come first, and GLSL refuses that.
  const std::string full = "#version 330 core\n" + source;
  const char* text = full.c_str();
  glShaderSource(shader.get(), 1, &text, nullptr);
  glCompileShader(shader.get());
  GLint ok = GL_FALSE;
  glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    log += std::string(what) + " program: " + shaderLog(shader.get());
    return {};
  }
  return shader;
}

}  // namespace

GlObject buildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                      std::string& log) {
  GlObject vertex = compile(GL_VERTEX_SHADER, vertexSource, "vertex", log);
  GlObject fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, "fragment", log);
  if (!vertex || !fragment) return {};
  GlObject program = makeGlProgram();
  glAttachShader(program.get(), vertex.get());
  glAttachShader(program.get(), fragment.get());
  // Locations bound after linking only apply at the next link, so they are set here. A name that a
  // shader does not declare is ignored.
  glBindAttribLocation(program.get(), ATTRIBUTE_POSITION, "a_position");
  glBindAttribLocation(program.get(), ATTRIBUTE_NORMAL, "a_normal");
  glBindAttribLocation(program.get(), ATTRIBUTE_COLOUR, "a_colour");
  glBindAttribLocation(program.get(), ATTRIBUTE_TEXCOORD0, "a_texCoord0");
  glBindAttribLocation(program.get(), ATTRIBUTE_TEXCOORD1, "a_texCoord1");
  glLinkProgram(program.get());
  GLint ok = GL_FALSE;
  glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    log += "link: " + programLog(program.get());
    return {};
  }
  return program;
}

}  // namespace ember
