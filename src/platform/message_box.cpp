#include <SDL.h>

#include "platform/platform.h"
#include "platform/platform_state.h"

namespace platform {

void showMessageBox(const std::string& caption, const std::string& text) {
  const std::string shownCaption = caption.substr(0, 511);
  const std::string shownText = text.substr(0, 2047);
  // Always on standard error too: a headless run has nothing else, and a
  // windowed run keeps the message in its log.
  noticePrint("%s: %s\n", shownCaption.c_str(), shownText.c_str());
  // Boxes belong to the thread that owns the windows; a worker thread's
  // report stays on standard error (its quit request still ends the show).
  if (isHeadless() || !SDL_WasInit(SDL_INIT_VIDEO) || !onMainThread()) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, shownCaption.c_str(), shownText.c_str(),
                           mainWindow());
}

void reportFatalError(const std::string& caption, const std::string& text) {
  showMessageBox(caption, text);
  // A run that ends on a fatal error does not report success.
  postQuit(1);
}

}  // namespace platform
