// The event queue over SDL, with keys translated to Windows virtual-key codes
// so that the key tables of the show read as written.
#include <SDL.h>

#include <atomic>

#include "platform/platform.h"
#include "platform/platform_state.h"

namespace platform {
namespace {

std::atomic<bool> quitRequested{false};
std::atomic<int> quitCode{0};
std::atomic<uint32_t> notificationEvent{static_cast<uint32_t>(-1)};

int virtualKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return 0x70 + (key - SDLK_F1);
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 0x61 + (key - SDLK_KP_1);
  switch (key) {
    case SDLK_BACKSPACE: return 0x08;
    case SDLK_TAB: return 0x09;
    case SDLK_RETURN: case SDLK_KP_ENTER: return 0x0D;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return 0x10;
    case SDLK_LCTRL: case SDLK_RCTRL: return 0x11;
    case SDLK_LALT: case SDLK_RALT: return 0x12;
    case SDLK_PAUSE: return 0x13;
    case SDLK_ESCAPE: return 0x1B;
    case SDLK_SPACE: return 0x20;
    case SDLK_PAGEUP: return 0x21;
    case SDLK_PAGEDOWN: return 0x22;
    case SDLK_END: return 0x23;
    case SDLK_HOME: return 0x24;
    case SDLK_LEFT: return 0x25;
    case SDLK_UP: return 0x26;
    case SDLK_RIGHT: return 0x27;
    case SDLK_DOWN: return 0x28;
    case SDLK_INSERT: return 0x2D;
    case SDLK_DELETE: return 0x2E;
    case SDLK_KP_0: return 0x60;
    case SDLK_KP_MULTIPLY: return 0x6A;
    case SDLK_KP_PLUS: return 0x6B;
    case SDLK_KP_MINUS: return 0x6D;
    case SDLK_KP_PERIOD: return 0x6E;
    case SDLK_KP_DIVIDE: return 0x6F;
    case SDLK_SEMICOLON: return 0xBA;
    case SDLK_EQUALS: return 0xBB;
    case SDLK_COMMA: return 0xBC;
    case SDLK_MINUS: return 0xBD;
    case SDLK_PERIOD: return 0xBE;
    case SDLK_SLASH: return 0xBF;
    default: return 0;
  }
}

Event translate(const SDL_Event& e) {
  Event out;
  out.type = EventType::Other;
  switch (e.type) {
    case SDL_KEYDOWN:
      out.key = virtualKey(e.key.keysym.sym);
      if (out.key != 0) out.type = EventType::KeyDown;
      break;
    case SDL_MOUSEMOTION:
      out.type = EventType::MouseMove;
      out.x = e.motion.x;
      out.y = e.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) {
        out.type = e.type == SDL_MOUSEBUTTONDOWN ? EventType::LeftButtonDown
                                                 : EventType::LeftButtonUp;
        out.x = e.button.x;
        out.y = e.button.y;
      }
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.type = EventType::Activate;
      break;
    default:
      if (e.type == notificationEvent.load()) out.type = EventType::Notification;
      break;
  }
  return out;
}

}  // namespace

void registerNotificationEvent() {
  uint32_t type = SDL_RegisterEvents(1);
  if (type != static_cast<uint32_t>(-1)) notificationEvent.store(type);
}

bool peekEvent() {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return quitRequested.load();
  SDL_PumpEvents();
  return SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

bool getEvent(Event& event) {
  event = Event{};
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return !quitRequested.load();
  SDL_Event e;
  if (!SDL_PollEvent(&e)) return true;
  if (e.type == SDL_QUIT) {
    quitRequested.store(true);
    return false;
  }
  event = translate(e);
  return true;
}

void postQuit(int exitCode) {
  if (!quitRequested.exchange(true)) quitCode.store(exitCode);
  if (SDL_WasInit(SDL_INIT_EVENTS)) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  }
}

bool quitPosted() { return quitRequested.load(); }
int quitExitCode() { return quitCode.load(); }

void resetQuit() {
  quitRequested.store(false);
  quitCode.store(0);
}

void postNotification() {
  uint32_t type = notificationEvent.load();
  if (type == static_cast<uint32_t>(-1)) return;
  SDL_Event e{};
  e.type = type;
  SDL_PushEvent(&e);
}

}  // namespace platform
