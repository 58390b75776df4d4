// The pointer of the show: where the mouse (or pen) is, how hard the pen
// presses, the colour captured points get, and who listens to its moves and
// buttons. The driver owns the one pointer and feeds it the window's mouse
// events; capturers listen. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

struct PointerState {
  // Device coordinates: x and y in -1..1 across the screen, y growing
  // downward; z always 0.
  float x = 0;
  float y = 0;
  float z = 0;
  // Pen pressure 0-255 of the last tablet report with the pen down; 0
  // without a tablet, and the mouse never changes it.
  uint32_t pressure = 0;
  // The last cursor position, client pixels.
  int cursorX = 0;
  int cursorY = 0;
  // The colour of the next captured points, set by a capture's owner.
  uint32_t captureColour = 0;
};

class PointerListener {
 public:
  virtual ~PointerListener() = default;
  virtual void pointerMoved() {}
  virtual void pointerButton(int index, bool pressed) {
    (void)index;
    (void)pressed;
  }
};

class Pointer {
 public:
  // Listeners are not owned and leave before they are destroyed.
  void addListener(PointerListener* listener);
  void removeListener(PointerListener* listener);

  // The window's mouse: the cursor moved to client pixel (x, y); a button
  // went down or up. Both go to every listener.
  void moved(int x, int y);
  void button(int index, bool pressed);
  // A pressure reading of the tablet with the pen down, 0-255.
  void pressed(uint32_t pressure) { state.pressure = pressure; }
  // Once per frame: the device coordinates of the last cursor position on a
  // screen of this size.
  void update(int screenWidth, int screenHeight);

  PointerState state;
  // Whether a tablet reports pressure; without one, pressure stays 0.
  bool hasTablet = false;

 private:
  std::vector<PointerListener*> listeners_;
};
