// A headless OpenGL 3.3 core context: EGL on Mesa's surfaceless platform.
// Drawing goes to framebuffer objects; nothing is ever shown.
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstdio>

#include "platform/gl_driver_pin.h"
#include "platform/platform.h"

namespace platform {
namespace {

// A GlOutput with only an EGL context and no surface: show, hide and present do nothing, vsync is
// off and the refresh rate is a fixed 60.
class HeadlessOutput : public GlOutput {
 public:
  HeadlessOutput(EGLDisplay display, EGLContext context, int width, int height)
      : display_(display), context_(context), width_(width), height_(height) {}

  ~HeadlessOutput() override {
    // The context is released from this thread before it is destroyed, then the display is
    // terminated.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    eglTerminate(display_);
  }

  bool headless() const override { return true; }
  int width() const override { return width_; }
  int height() const override { return height_; }
  void show() override {}
  void hide() override {}
  void present() override {}
  bool vsync() const override { return false; }
  int refreshRate() const override { return 60; }

 private:
  EGLDisplay display_;
  EGLContext context_;
  int width_;
  int height_;
};

// Reads EGL's last error for this thread, so it must be called straight after the failing call.
std::string eglError(const char* what) {
  char text[64];
  std::snprintf(text, sizeof text, "%s failed (EGL error 0x%x)", what, eglGetError());
  return text;
}

}  // namespace

std::unique_ptr<GlOutput> createHeadlessOutput(int width, int height, std::string& error) {
  // Mesa's surfaceless platform needs no window system, so this works without a display server.
  EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY,
                                                nullptr);
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
    error = eglError("eglInitialize on the surfaceless platform");
    return nullptr;
  }
  if (!eglBindAPI(EGL_OPENGL_API)) {
    error = eglError("eglBindAPI");
    eglTerminate(display);
    return nullptr;
  }
  const EGLint contextAttributes[] = {
      EGL_CONTEXT_MAJOR_VERSION, 3,
      EGL_CONTEXT_MINOR_VERSION, 3,
      EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
      EGL_NONE};
  // No config is given, since nothing is drawn to an EGL surface, only to framebuffer objects.
  EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                                        contextAttributes);
  if (context == EGL_NO_CONTEXT) {
    error = eglError("eglCreateContext");
    eglTerminate(display);
    return nullptr;
  }
  // Each failure undoes what succeeded before it, in reverse order, and returns null with the
  // reason in `error`.
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    error = eglError("eglMakeCurrent");
    eglDestroyContext(display, context);
    eglTerminate(display);
    return nullptr;
  }
  // The context is current now, so the driver is loaded and can be pinned.
  keepGlDriverLoaded();
  return std::make_unique<HeadlessOutput>(display, context, width, height);
}

}  // namespace platform
