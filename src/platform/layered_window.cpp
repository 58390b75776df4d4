// The layered window over SDL. On X11 with a compositing manager the window
// gets a 32-bit visual, whose top byte the compositor reads as alpha; any
// other display gets the picture composed over white.
#include "platform/layered_window.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "platform/debug_print.h"
#include "platform/platform.h"

// Last: Xlib defines macros (None, Bool) that clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform {
namespace {

constexpr uint32_t backdropColour = 0xFFFFFF;

// The id of a 32-bit TrueColor visual when a compositing manager runs on
// the default screen; 0 otherwise.
unsigned long compositedVisual() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return 0;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 0;
  unsigned long visualId = 0;
  const int screen = DefaultScreen(display);
  const std::string selection = "_NET_WM_CM_S" + std::to_string(screen);
  const Atom compositor = XInternAtom(display, selection.c_str(), False);
  XVisualInfo info;
  if (XGetSelectionOwner(display, compositor) != None &&
      XMatchVisualInfo(display, screen, 32, TrueColor, &info))
    visualId = info.visualid;
  XCloseDisplay(display);
  return visualId;
}

class SdlLayeredWindow : public LayeredWindow {
 public:
  SdlLayeredWindow(SDL_Window* window, int width, int height, bool perPixelAlpha)
      : window_(window), width_(width), height_(height), perPixelAlpha_(perPixelAlpha) {}
  ~SdlLayeredWindow() override { SDL_DestroyWindow(window_); }

  void update(const uint32_t* pixels) override {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->format->BytesPerPixel != 4) return;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const int rows = surface->h < height_ ? surface->h : height_;
    const int columns = surface->w < width_ ? surface->w : width_;
    for (int y = 0; y < rows; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                              y * surface->pitch);
      const uint32_t* source = pixels + static_cast<size_t>(y) * width_;
      for (int x = 0; x < columns; ++x) {
        // A 32-bit visual takes the words as they are, alpha in the top
        // byte; otherwise the surface's own format gets the composed colour.
        row[x] = perPixelAlpha_ ? source[x]
                                : mapColour(surface->format, overBackdrop(source[x], backdropColour));
      }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window_);
  }

  void hide() override { SDL_HideWindow(window_); }
  bool perPixelAlpha() const override { return perPixelAlpha_; }

 private:
  static uint32_t mapColour(const SDL_PixelFormat* format, uint32_t rgb) {
    return SDL_MapRGB(format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  }

  SDL_Window* window_;
  int width_;
  int height_;
  bool perPixelAlpha_;
};

}  // namespace

uint32_t overBackdrop(uint32_t premultiplied, uint32_t backdrop) {
  const uint32_t inverse = 255 - (premultiplied >> 24);
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t channel = ((premultiplied >> shift) & 0xFF) +
                             (((backdrop >> shift) & 0xFF) * inverse + 127) / 255;
    out |= (channel > 255 ? 255 : channel) << shift;
  }
  return out;
}

std::unique_ptr<LayeredWindow> LayeredWindow::create(const std::string& title, int x, int y,
                                                     int width, int height) {
  if (isHeadless() || !SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
  const unsigned long visual = compositedVisual();
  if (visual != 0)
    SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, std::to_string(visual).c_str());
  SDL_Window* window = SDL_CreateWindow(
      title.c_str(), x, y, width, height,
      SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR);
  // The main window that follows keeps the default visual.
  if (visual != 0) SDL_ResetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID);
  if (!window) {
    noticePrint("Network window: %s\n", SDL_GetError());
    return nullptr;
  }
  // The window's pixels go straight to X: a surface drawn through a renderer
  // would lose the alpha byte (and make a GL context for a small picture).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_GetWindowSurface(window);
  SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  SDL_RaiseWindow(window);
  return std::make_unique<SdlLayeredWindow>(window, width, height, visual != 0);
}

}  // namespace platform
