#include "render/display.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/debug_print.h"
#include "render/fixed_function.h"
#include "render/gl_object.h"
#include "render/render_states.h"

namespace ember {
namespace {

struct Display {
  platform::GlOutput* output = nullptr;
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t refreshRate = 60;
  GlObject framebuffer;
  GlObject colour;
  GlObject depthStencil;
  // The end of the frame before the one being drawn.
  GlFence lastFrame;
  // When the next frame may be shown (pacing without vertical retrace).
  std::chrono::steady_clock::time_point nextPresent;
};

Display display;
std::vector<platform::DisplayMode> modes;
platform::DisplayMode largest;

bool makeBackBuffer() {
  display.colour = makeGlRenderbuffer();
  glBindRenderbuffer(GL_RENDERBUFFER, display.colour.get());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, display.width, display.height);
  display.depthStencil = makeGlRenderbuffer();
  glBindRenderbuffer(GL_RENDERBUFFER, display.depthStencil.get());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, display.width, display.height);
  display.framebuffer = makeGlFramebuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, display.framebuffer.get());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                            display.colour.get());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            display.depthStencil.get());
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// The device defaults: depth test with writes, no culling, linear filtering
// (set per texture), blending off with factors (one, one), identity
// transforms, stage 0 modulating texture by vertex colour.
void setDefaultStates() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  forgetRenderStates();
}

int fail() {
  releaseDisplay();
  platform::reportFatalError("Init", "OpenGL failed to initialize.");
  return -1;
}

// Without vertical retrace, waits until one refresh period has passed since
// the last presentation, so the show does not spin the processor.
void paceFrame() {
  if (display.output->headless() || display.output->vsync()) return;
  using namespace std::chrono;
  const auto period = microseconds(1000000 / (display.refreshRate > 0 ? display.refreshRate : 60));
  const auto now = steady_clock::now();
  if (now < display.nextPresent) std::this_thread::sleep_until(display.nextPresent);
  // Frames keep the exact rate; a frame that was late starts the count anew.
  display.nextPresent = std::max(display.nextPresent, now - period) + period;
}

}  // namespace

platform::DisplayMode desktopMode() { return platform::desktopMode(); }

void desktopSize(uint32_t* width, uint32_t* height) {
  platform::DisplayMode mode = platform::desktopMode();
  if (width) *width = mode.width;
  if (height) *height = mode.height;
}

int enumerateModes() {
  modes = platform::displayModes();
  largest = platform::largestMode(modes);
  return static_cast<int>(modes.size());
}

platform::DisplayMode largestMode() { return largest; }

int createDisplay(platform::GlOutput& output, uint32_t width, uint32_t height,
                  uint32_t refreshRate) {
  releaseDisplay();
  display.output = &output;
  display.width = width;
  display.height = height;
  display.refreshRate = refreshRate > 0 ? refreshRate : output.refreshRate();
  if (width == 0 || height == 0 || !makeBackBuffer() || !createFixedFunction()) return fail();
  glViewport(0, 0, width, height);
  setDefaultStates();
  clearFrame(0xFFFFFFFF, 0);
  if (glGetError() != GL_NO_ERROR) return fail();
  display.nextPresent = std::chrono::steady_clock::now();
  return 0;
}

platform::GlOutput* device() {
  if (!display.output)
    platform::showMessageBox("Display", "OpenGL device not initialized.");
  return display.output;
}

bool displayCreated() { return display.output != nullptr; }

int beginFrame() {
  if (!display.output) return -1;
  // Errors left over from before the frame are not this frame's failure.
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindFramebuffer(GL_FRAMEBUFFER, display.framebuffer.get());
  glViewport(0, 0, display.width, display.height);
  return 0;
}

int clearFrame(uint32_t colour, int flags) {
  if (!display.output) return -1;
  if (flags == 0) flags = 1;
  else if (flags == -1) flags = 7;
  GLbitfield bits = 0;
  if (flags & 1) bits |= GL_COLOR_BUFFER_BIT;
  if (flags & 2) bits |= GL_DEPTH_BUFFER_BIT;
  if (flags & 4) bits |= GL_STENCIL_BUFFER_BIT;
  glClearColor(((colour >> 16) & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f,
               (colour & 0xFF) / 255.0f, (colour >> 24) / 255.0f);
  glClearDepth(1.0);
  glClearStencil(0);
  glClear(bits);
  return 0;
}

int clearFrame(FrameColour colour, uint32_t flags) {
  return clearFrame(colour.argb, static_cast<int>(flags & 7));
}

int endFrame() {
  if (!display.output) return -1;
  if (glGetError() != GL_NO_ERROR) return -1;
  if (!display.output->headless()) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, display.framebuffer.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Row 0 of the back buffer is the top; the window's row 0 is the bottom.
    glBlitFramebuffer(0, 0, display.width, display.height, 0, display.output->height(),
                      display.output->width(), 0, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    display.output->present();
    glBindFramebuffer(GL_FRAMEBUFFER, display.framebuffer.get());
  }
  // At most one frame ahead of the renderer. Unchecked, the software
  // renderer queues up to dozens of batches of work ahead, and each batch
  // keeps its memory and what it drew with (textures, even deleted ones)
  // until it happens to be reused: memory would grow with how far ahead the
  // program once ran.
  GlFence frameEnd = GlFence::insert();
  display.lastFrame.wait();
  display.lastFrame = std::move(frameEnd);
  paceFrame();
  return 0;
}

uint32_t displayWidth() { return display.width; }
uint32_t displayHeight() { return display.height; }

void releaseDisplay() {
  if (!display.output) return;
  forgetRenderStates();
  display.lastFrame.reset();
  releaseFixedFunction();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  display.framebuffer.reset();
  display.colour.reset();
  display.depthStencil.reset();
  display.output = nullptr;
}

std::vector<uint8_t> readBackBuffer() {
  std::vector<uint8_t> pixels(static_cast<size_t>(display.width) * display.height * 4);
  if (!display.output) return pixels;
  GLint previous = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, display.framebuffer.get());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, display.width, display.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, previous);
  return pixels;
}

bool writeScreenshot(const std::string& path) {
  if (!display.output) return false;
  std::vector<uint8_t> pixels = readBackBuffer();
  // The back buffer's alpha is whatever blending left there; a screenshot
  // shows what the screen shows, so it is written opaque.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  return stbi_write_png(path.c_str(), display.width, display.height, 4, pixels.data(),
                        display.width * 4) != 0;
}

unsigned backBufferFramebuffer() { return display.framebuffer.get(); }

}  // namespace ember
