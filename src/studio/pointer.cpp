/*
 * Passes the window's mouse events on to the listeners and turns the last cursor position into
 * device coordinates once per frame.
 */
#include "studio/pointer.h"

#include <algorithm>

void Pointer::addListener(PointerListener* listener) { listeners_.push_back(listener); }

void Pointer::removeListener(PointerListener* listener) {
  // Removes every entry of the listener, duplicates included.
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void Pointer::moved(int x, int y) {
  state.cursorX = x;
  state.cursorY = y;
  for (PointerListener* listener : listeners_) listener->pointerMoved();
}

void Pointer::button(int index, bool pressed) {
  for (PointerListener* listener : listeners_) listener->pointerButton(index, pressed);
}

void Pointer::update(int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return;
  // Example: cursorX 480 on a 1920-wide screen gives (0.25 - 0.5) * 2 = -0.5.
  state.x = (static_cast<float>(state.cursorX) / static_cast<float>(screenWidth) - 0.5f) * 2.0f;
  state.y = (static_cast<float>(state.cursorY) / static_cast<float>(screenHeight) - 0.5f) * 2.0f;
  state.z = 0;
}
