// The window's keys and pointer, handed to whoever joins: the canvas's
// reload key, and the editors. Every handler sees every event, in the order
// the handlers joined; a handler acts only while its tool is on.
#pragma once

#include <vector>

#include "platform/platform.h"

class InputHandler {
 public:
  virtual ~InputHandler() = default;
  // A key went down: its Windows virtual-key code.
  virtual void keyDown(int key) { (void)key; }
  // The pointer moved to (x, y), client pixels.
  virtual void pointerMoved(int x, int y) {
    (void)x;
    (void)y;
  }
  // Button `index` (0: left) went down or up.
  virtual void pointerButton(int index, bool pressed) {
    (void)index;
    (void)pressed;
  }
};

class InputDispatcher {
 public:
  // The handler must leave (or outlive the dispatcher) before it is destroyed.
  void join(InputHandler* handler);
  void leave(InputHandler* handler);
  // Keys, pointer moves and buttons go to the handlers; other events nowhere.
  void dispatch(const platform::Event& event);

 private:
  std::vector<InputHandler*> handlers_;
};
