// The platform layer: the only code that talks to SDL2, EGL and X11.
// Everything above it sees a clock, an event queue with Windows virtual-key
// codes, message boxes, the diagnostic print, the display modes and one
// OpenGL 3.3 core context (in a window or headless).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/debug_print.h"

namespace platform {

// ---- lifetime -------------------------------------------------------------

// Starts the event queue, and the video system unless `headless`. Returns
// false when a display was wanted but none can be opened; the caller may
// then start again headless.
bool initialise(bool headless);
void shutdown();
bool isHeadless();

// ---- events ---------------------------------------------------------------

enum class EventType {
  None,
  KeyDown,          // key: Windows virtual-key code
  MouseMove,        // x, y: client pixels
  LeftButtonDown,
  LeftButtonUp,
  Notification,     // the application message 0x8000 (speech events)
  Activate,         // the window gained the focus
  Other,
};

struct Event {
  EventType type = EventType::None;
  int key = 0;
  int x = 0;
  int y = 0;
};

// Whether an event is waiting; does not remove it.
bool peekEvent();
// Takes the next event. Returns false when it is the quit request.
bool getEvent(Event& event);
// Posts the quit request; the loop ends at its next turn.
void postQuit(int exitCode = 0);
bool quitPosted();
int quitExitCode();
// Posts the 0x8000 notification; safe from any thread.
void postNotification();
// From now on Ctrl-C (SIGINT) and SIGTERM do not end the process; they set
// a flag that interrupted() reports, so that the show can end cleanly.
void catchInterrupts();
bool interrupted();

// ---- dialogs --------------------------------------------------------------

// Shows a modal box with an OK button. Without a display (headless runs), or
// when called from a worker thread, the caption and text go to standard
// error only and nothing blocks.
void showMessageBox(const std::string& caption, const std::string& text);
// The fatal-error report: the message box, then the quit request with exit
// code 1.
void reportFatalError(const std::string& caption, const std::string& text);

// ---- display --------------------------------------------------------------

struct DisplayMode {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t refreshRate = 0;
  uint32_t format = 22;  // 32-bit XRGB
};

// The current mode of the first display (headless: 1280 x 720 at 60 Hz).
DisplayMode desktopMode();
// Every mode of the first display in 32-bit colour, in the order listed.
std::vector<DisplayMode> displayModes();
// The mode of greatest width x height; of equal areas the first listed wins.
// All zero when the list is empty.
DisplayMode largestMode(const std::vector<DisplayMode>& modes);

// ---- window and OpenGL ------------------------------------------------------

// The main window with its OpenGL 3.3 core context, or, headless, a
// surfaceless EGL context with no window. Either way the context is current
// on the calling thread for the object's life.
class GlOutput {
 public:
  virtual ~GlOutput() = default;
  virtual bool headless() const = 0;
  // Client size of the window (headless: the size asked for).
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Shows the window (nothing headless).
  virtual void show() = 0;
  virtual void hide() = 0;
  // Presents the default framebuffer (nothing headless).
  virtual void present() = 0;
  // Whether presentation waits for the vertical retrace.
  virtual bool vsync() const = 0;
  // Refresh rate of the display the output is on, in Hz (60 when unknown).
  virtual int refreshRate() const = 0;
};

// Creates the main window, hidden, with its context; null with a reason in
// `error` when that fails.
std::unique_ptr<GlOutput> createWindowOutput(const std::string& title, int width, int height,
                                             bool fullScreen, std::string& error);
// Creates a headless context of the given nominal size.
std::unique_ptr<GlOutput> createHeadlessOutput(int width, int height, std::string& error);

}  // namespace platform
