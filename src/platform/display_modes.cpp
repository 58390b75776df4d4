/*
 * Reports the first display's modes through SDL, or a fixed 1280x720 at 60 Hz when headless or
 * video is not initialised.
 */
#include <SDL.h>

#include "platform/platform.h"

namespace platform {
namespace {

constexpr DisplayMode headlessMode{1280, 720, 60, 22};

DisplayMode fromSdl(const SDL_DisplayMode& mode) {
  return DisplayMode{static_cast<uint32_t>(mode.w), static_cast<uint32_t>(mode.h),
                     static_cast<uint32_t>(mode.refresh_rate), 22};
}

bool videoAvailable() { return !isHeadless() && SDL_WasInit(SDL_INIT_VIDEO); }

}  // namespace

DisplayMode desktopMode() {
  SDL_DisplayMode mode;
  if (!videoAvailable() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return headlessMode;
  return fromSdl(mode);
}

std::vector<DisplayMode> displayModes() {
  std::vector<DisplayMode> modes;
  if (!videoAvailable()) {
    modes.push_back(headlessMode);
    return modes;
  }
  int count = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode;
    // Modes SDL cannot describe, or with fewer than 24 bits per pixel, are left out, so the list
    // can be empty.
    if (SDL_GetDisplayMode(0, i, &mode) == 0 && SDL_BITSPERPIXEL(mode.format) >= 24)
      modes.push_back(fromSdl(mode));
  }
  return modes;
}

DisplayMode largestMode(const std::vector<DisplayMode>& modes) {
  // An empty list gives a mode of 0 by 0; on equal areas the first one listed wins.
  DisplayMode best{0, 0, 0, 22};
  uint64_t bestArea = 0;
  for (const DisplayMode& mode : modes) {
    uint64_t area = uint64_t{mode.width} * mode.height;
    if (area > bestArea) {
      bestArea = area;
      best = mode;
    }
  }
  return best;
}

}  // namespace platform
