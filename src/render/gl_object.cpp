#include "render/gl_object.h"

namespace ember {
namespace {
// The epoxy entry points are macros over function pointers, so each kind
// gets a small plain function of its own to serve as the deleter.
void deleteBuffer(GLuint name) { glDeleteBuffers(1, &name); }
void deleteTexture(GLuint name) { glDeleteTextures(1, &name); }
void deleteFramebuffer(GLuint name) { glDeleteFramebuffers(1, &name); }
void deleteRenderbuffer(GLuint name) { glDeleteRenderbuffers(1, &name); }
void deleteVertexArray(GLuint name) { glDeleteVertexArrays(1, &name); }
void deleteProgram(GLuint name) { glDeleteProgram(name); }
void deleteShaderObject(GLuint name) { glDeleteShader(name); }
}  // namespace

GlObject makeGlBuffer() {
  GLuint name = 0;
  glGenBuffers(1, &name);
  return {name, deleteBuffer};
}

GlObject makeGlTexture() {
  GLuint name = 0;
  glGenTextures(1, &name);
  return {name, deleteTexture};
}

GlObject makeGlFramebuffer() {
  GLuint name = 0;
  glGenFramebuffers(1, &name);
  return {name, deleteFramebuffer};
}

GlObject makeGlRenderbuffer() {
  GLuint name = 0;
  glGenRenderbuffers(1, &name);
  return {name, deleteRenderbuffer};
}

GlObject makeGlVertexArray() {
  GLuint name = 0;
  glGenVertexArrays(1, &name);
  return {name, deleteVertexArray};
}

GlObject makeGlProgram() { return {glCreateProgram(), deleteProgram}; }

GlObject makeGlShaderObject(GLenum kind) { return {glCreateShader(kind), deleteShaderObject}; }

}  // namespace ember
