/*
 * Starts and stops SDL and holds the process-wide platform state: whether the run is headless, the
 * main window, and the id of the thread that called initialise. initialise must run before
 * onMainThread means anything, because it records the id that onMainThread compares against.
 */
#include <SDL.h>

#include <cstdio>
#include <thread>

#include "platform/platform.h"
#include "platform/platform_state.h"

namespace platform {
namespace {

bool headlessRun = true;
SDL_Window* theMainWindow = nullptr;
std::thread::id mainThread;

}  // namespace

bool initialise(bool headless) {
  // Recorded first, so the thread that starts the platform counts as the main thread even when SDL
  // fails to start.
  mainThread = std::this_thread::get_id();
  resetQuit();
  headlessRun = headless;
  if (!headless) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      noticePrint("No display: %s\n", SDL_GetError());
      // A failed display start leaves the run marked headless, so isHeadless() reports that there
      // is no display.
      headlessRun = true;
      return false;
    }
  } else if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    noticePrint("SDL could not start its event queue: %s\n", SDL_GetError());
    return false;
  }
  registerNotificationEvent();
  return true;
}

void shutdown() {
  theMainWindow = nullptr;
  SDL_Quit();
}

bool isHeadless() { return headlessRun; }

SDL_Window* mainWindow() { return theMainWindow; }
bool onMainThread() { return std::this_thread::get_id() == mainThread; }
void setMainWindow(SDL_Window* window) { theMainWindow = window; }

}  // namespace platform
