// The main window: an SDL window with an OpenGL 3.3 core context.
#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/gl_driver_pin.h"
#include "platform/platform.h"
#include "platform/platform_state.h"

namespace platform {
namespace {

class WindowOutput : public GlOutput {
 public:
  WindowOutput(SDL_Window* window, SDL_GLContext context)
      : window_(window), context_(context) {
    // SDL_GL_SetSwapInterval returns 0 on success, so vsync_ records whether synchronised swaps
    // were granted. It acts on the current context, which SDL_GL_CreateContext has just made
    // current.
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    SDL_StopTextInput();
    // The pointer is hidden over the show's window.
    SDL_ShowCursor(SDL_DISABLE);
    // The destructor sets the main window back to nullptr before it destroys the window.
    setMainWindow(window_);
  }

  ~WindowOutput() override {
    setMainWindow(nullptr);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
  }

  bool headless() const override { return false; }
  int width() const override {
    int w = 0, h = 0;
    // The drawable size is in pixels and can exceed the window size on high-density displays.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
  }
  int height() const override {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
  }
  void show() override {
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
  }
  void hide() override { SDL_HideWindow(window_); }
  void present() override { SDL_GL_SwapWindow(window_); }
  bool vsync() const override { return vsync_; }
  int refreshRate() const override {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    // 60 is assumed when the display index is unknown, the mode query fails, or the mode reports
    // no rate.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
      return 60;
    return mode.refresh_rate;
  }

 private:
  SDL_Window* window_;
  SDL_GLContext context_;
  bool vsync_ = false;
};

}  // namespace

std::unique_ptr<GlOutput> createWindowOutput(const std::string& title, int width, int height,
                                             bool fullScreen, std::string& error) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // The window is created hidden, so it first appears when show() is called, after the first frame
  // has been presented.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
  if (fullScreen) flags |= SDL_WINDOW_FULLSCREEN;
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window) {
    error = SDL_GetError();
    return nullptr;
  }
  // Creating the context also makes it current on this thread, and the gl calls below rely on
  // that.
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    error = SDL_GetError();
    SDL_DestroyWindow(window);
    return nullptr;
  }
  keepGlDriverLoaded();
  auto output = std::make_unique<WindowOutput>(window, context);
  // One black frame is presented before the window shows.
  glClearColor(0, 0, 0, 1);
  // Clears all three buffers requested above, so the first swap shows black rather than undefined
  // contents.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  output->present();
  return output;
}

}  // namespace platform
