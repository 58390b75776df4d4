// Owning handles on OpenGL object names, so that every GL object is deleted
// exactly once, by whoever holds it last.
#pragma once

#include <epoxy/gl.h>

#include <utility>

namespace ember {

// One GL object name with the function that deletes it. Move-only.
class GlObject {
 public:
  using Deleter = void (*)(GLuint);

  GlObject() = default;
  GlObject(GLuint name, Deleter deleter) : name_(name), deleter_(deleter) {}
  ~GlObject() { reset(); }
  GlObject(GlObject&& other) noexcept
      : name_(std::exchange(other.name_, 0)), deleter_(other.deleter_) {}
  GlObject& operator=(GlObject&& other) noexcept {
    if (this != &other) {
      reset();
      name_ = std::exchange(other.name_, 0);
      deleter_ = other.deleter_;
    }
    return *this;
  }
  GlObject(const GlObject&) = delete;
  GlObject& operator=(const GlObject&) = delete;

  GLuint get() const { return name_; }
  explicit operator bool() const { return name_ != 0; }
  void reset() {
    if (name_ != 0 && deleter_ != nullptr) deleter_(name_);
    name_ = 0;
  }

 private:
  GLuint name_ = 0;
  Deleter deleter_ = nullptr;
};

// A fence after the commands issued so far, deleted with its holder.
// Move-only; an empty one counts as passed.
class GlFence {
 public:
  GlFence() = default;
  ~GlFence() { reset(); }
  GlFence(GlFence&& other) noexcept : sync_(std::exchange(other.sync_, nullptr)) {}
  GlFence& operator=(GlFence&& other) noexcept {
    if (this != &other) {
      reset();
      sync_ = std::exchange(other.sync_, nullptr);
    }
    return *this;
  }
  GlFence(const GlFence&) = delete;
  GlFence& operator=(const GlFence&) = delete;

  // A fence behind everything issued until now.
  static GlFence insert();
  // Sends the commands before the fence on and blocks until they are done,
  // or at most five seconds (the renderer is broken then; drawing goes on).
  void wait() const;
  void reset();

 private:
  GLsync sync_ = nullptr;
};

// Makers for the kinds of object the render core uses.
GlObject makeGlBuffer();
GlObject makeGlTexture();
GlObject makeGlFramebuffer();
GlObject makeGlRenderbuffer();
GlObject makeGlVertexArray();
GlObject makeGlQuery();
GlObject makeGlProgram();
GlObject makeGlShaderObject(GLenum kind);

}  // namespace ember
