// The one display of the process: the OpenGL context of the platform's
// output, a back buffer of the size asked for, and the frame functions
// every drawing part uses. Main thread only.
//
// The back buffer is always a framebuffer object of the display size (in
// window runs too): it is what screenshots read, and endFrame copies it to
// the window, scaled to the window's client size.
//
// Orientation: everything is drawn with the y axis of clip space turned
// over (see fixed_function.cpp), so row 0 of every framebuffer and texture in
// memory is the top row of the picture, as in a D3D surface.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace ember {

// The current mode of the first display; the same mode's width and height
// through two optional out-parameters (a null pointer is skipped).
platform::DisplayMode desktopMode();
void desktopSize(uint32_t* width, uint32_t* height);
// Lists the display modes and keeps the largest (ties keep the first listed);
// returns how many there are.
int enumerateModes();
platform::DisplayMode largestMode();

// Takes `output`'s context as the display, makes the back buffer and sets the
// default states. 0 on success; on failure the fatal report "Init" /
// "OpenGL failed to initialize." and -1. The refresh rate paces frames when
// the output has no vertical retrace; 0 means the output's own rate. Full
// screen or windowed is the output's business: it was made so.
int createDisplay(platform::GlOutput& output, uint32_t width, uint32_t height,
                  uint32_t refreshRate);
// The output the display draws on. Without a display: the box
// "OpenGL device not initialized." / "Display", then null.
platform::GlOutput* device();
bool displayCreated();

// Binds the back buffer as the target; 0, or -1 without a display.
int beginFrame();
// Clears with an ARGB colour, depth 1.0 and stencil 0. Flags: 0 the colour
// target only, -1 target, depth and stencil, other values as given
// (1 target, 2 depth, 4 stencil).
int clearFrame(uint32_t colour, int flags);
// The second form: only the low three bits of the flags count.
struct FrameColour {
  uint32_t argb;
};
int clearFrame(FrameColour colour, uint32_t flags);
// Shows the frame. A frame that failed (a GL error since beginFrame) is not
// presented and -1 is returned. Without vertical retrace it waits out the
// rest of the frame time, except in headless runs.
int endFrame();

uint32_t displayWidth();
uint32_t displayHeight();
// Deletes the back buffer and lets the output go; nothing without a display.
void releaseDisplay();

// The back buffer's pixels, top row first, 4 bytes RGBA each.
std::vector<uint8_t> readBackBuffer();
// Writes the back buffer as a PNG of the display size; false when the file
// cannot be written.
bool writeScreenshot(const std::string& path);
// The back buffer's framebuffer object (0 without a display).
unsigned backBufferFramebuffer();

}  // namespace ember
