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
void deleteQuery(GLuint name) { glDeleteQueries(1, &name); }

// One name from a glGen* entry point, with its deleter.
GlObject generated(void (*generate)(GLsizei, GLuint*), void (*release)(GLuint)) {
  GLuint name = 0;
  generate(1, &name);
  return {name, release};
}
}  // namespace

GlObject makeGlBuffer() { return generated(glGenBuffers, deleteBuffer); }
GlObject makeGlTexture() { return generated(glGenTextures, deleteTexture); }
GlObject makeGlFramebuffer() { return generated(glGenFramebuffers, deleteFramebuffer); }
GlObject makeGlRenderbuffer() { return generated(glGenRenderbuffers, deleteRenderbuffer); }
GlObject makeGlVertexArray() { return generated(glGenVertexArrays, deleteVertexArray); }
GlObject makeGlQuery() { return generated(glGenQueries, deleteQuery); }
GlObject makeGlProgram() { return {glCreateProgram(), deleteProgram}; }

GlObject makeGlShaderObject(GLenum kind) { return {glCreateShader(kind), deleteShaderObject}; }

GlFence GlFence::insert() {
  GlFence fence;
  fence.sync_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  return fence;
}

void GlFence::wait() const {
  constexpr GLuint64 limitNs = 5'000'000'000;
  if (sync_ != nullptr) glClientWaitSync(sync_, GL_SYNC_FLUSH_COMMANDS_BIT, limitNs);
}

void GlFence::reset() {
  if (sync_ != nullptr) glDeleteSync(sync_);
  sync_ = nullptr;
}

}  // namespace ember
