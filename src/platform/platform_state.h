// State shared between the platform's own files; not part of its public face.
#pragma once

struct SDL_Window;

namespace platform {

void registerNotificationEvent();
void resetQuit();
// The main window, owner of message boxes; null when there is none.
SDL_Window* mainWindow();
void setMainWindow(SDL_Window* window);
// Whether the caller runs on the thread that started the platform.
bool onMainThread();

}  // namespace platform
