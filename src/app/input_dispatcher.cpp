/*
 * Keeps raw handler pointers it does not own and fans each window event out to them in join order.
 */
#include "app/input_dispatcher.h"

#include <algorithm>

// Joining twice delivers each event twice; leave removes every entry of the handler.
void InputDispatcher::join(InputHandler* handler) { handlers_.push_back(handler); }

void InputDispatcher::leave(InputHandler* handler) {
  handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), handler), handlers_.end());
}

void InputDispatcher::dispatch(const platform::Event& event) {
  // A copy: a handler may make another join or leave.
  const std::vector<InputHandler*> handlers = handlers_;
  for (InputHandler* handler : handlers) {
    switch (event.type) {
      case platform::EventType::KeyDown:
        handler->keyDown(event.key);
        break;
      case platform::EventType::MouseMove:
        handler->pointerMoved(event.x, event.y);
        break;
      case platform::EventType::LeftButtonDown:
      case platform::EventType::LeftButtonUp:
        handler->pointerButton(0, event.type == platform::EventType::LeftButtonDown);
        break;
      // Any other event type returns at the first handler, so no handler sees it.
      default:
        return;
    }
  }
}
