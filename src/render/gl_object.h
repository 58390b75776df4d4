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
