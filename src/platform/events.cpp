// The event queue over SDL, with keys translated to the codes of
// platform/key_codes.h.
#include <SDL.h>

#include <atomic>

#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/platform_state.h"

namespace platform {
namespace {

// Set by a quit event or postQuit; without SDL events it is what getEvent and peekEvent report.
std::atomic<bool> quitRequested{false};
// The code of the first postQuit only: later posts keep it.
std::atomic<int> quitCode{0};
// -1 means no notification type is registered; it is also SDL_RegisterEvents' failure value.
std::atomic<uint32_t> notificationEvent{static_cast<uint32_t>(-1)};

int virtualKey(SDL_Keycode key) {
  // Letters and digits map to their uppercase ASCII codes, so SDLK_c gives 'C'; F1 to F12 and
  // keypad 1 to 9 are offsets from keys::f1 and keys::pad0 + 1.
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return keys::f1 + (key - SDLK_F1);
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return keys::pad0 + 1 + (key - SDLK_KP_1);
  switch (key) {
    case SDLK_BACKSPACE: return keys::backspace;
    case SDLK_TAB: return keys::tab;
    case SDLK_RETURN: case SDLK_KP_ENTER: return keys::enter;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return keys::shift;
    case SDLK_LCTRL: case SDLK_RCTRL: return keys::control;
    case SDLK_LALT: case SDLK_RALT: return keys::alt;
    case SDLK_PAUSE: return keys::pause;
    case SDLK_ESCAPE: return keys::escape;
    case SDLK_SPACE: return keys::space;
    case SDLK_PAGEUP: return keys::pageUp;
    case SDLK_PAGEDOWN: return keys::pageDown;
    case SDLK_END: return keys::end;
    case SDLK_HOME: return keys::home;
    case SDLK_LEFT: return keys::left;
    case SDLK_UP: return keys::up;
    case SDLK_RIGHT: return keys::right;
    case SDLK_DOWN: return keys::down;
    case SDLK_INSERT: return keys::insert;
    case SDLK_DELETE: return keys::deleteKey;
    case SDLK_KP_0: return keys::pad0;
    case SDLK_KP_MULTIPLY: return keys::padMultiply;
    case SDLK_KP_PLUS: return keys::padPlus;
    case SDLK_KP_MINUS: return keys::padMinus;
    case SDLK_KP_PERIOD: return keys::padPeriod;
    case SDLK_KP_DIVIDE: return keys::padDivide;
    case SDLK_SEMICOLON: return keys::semicolon;
    case SDLK_EQUALS: return keys::equals;
    case SDLK_COMMA: return keys::comma;
    case SDLK_MINUS: return keys::minus;
    case SDLK_PERIOD: return keys::period;
    case SDLK_SLASH: return keys::slash;
    // Any other key gives 0, which translate() turns into an Other event.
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
      // Only the left button is reported; other buttons stay Other events.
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
      // Registered event types are not constants, so the notification type is matched outside the
      // switch.
      if (e.type == notificationEvent.load()) out.type = EventType::Notification;
      break;
  }
  return out;
}

}  // namespace

void registerNotificationEvent() {
  uint32_t type = SDL_RegisterEvents(1);
  // A failed registration leaves the type unset, and postNotification then does nothing.
  if (type != static_cast<uint32_t>(-1)) notificationEvent.store(type);
}

bool peekEvent() {
  // Without the event subsystem, a pending quit counts as an event so that the caller goes on to
  // getEvent and sees it.
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return quitRequested.load();
  SDL_PumpEvents();
  return SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

bool getEvent(Event& event) {
  event = Event{};
  // Returns false only for a quit; an empty queue returns true with the event left default, so
  // callers check its type.
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return !quitRequested.load();
  SDL_Event e;
  if (!SDL_PollEvent(&e)) return true;
  if (e.type == SDL_QUIT) {
    // Recorded so that quitPosted() still reports the quit after the event has left the queue.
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
    // A quit event is queued as well, so a loop reading SDL events stops through getEvent as for a
    // window close.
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
