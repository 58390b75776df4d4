/*
 * Wraps a tool's work in platform start-up and shutdown and a headless display. Start-up failures
 * and exceptions from the work become a message on standard error and a result of 1.
 */
#include "headless_tool.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "render/display.h"

int runOnHeadlessDisplay(const char* name, int width, int height,
                         const std::function<int()>& work) {
  if (!platform::initialise(true)) {
    std::fprintf(stderr, "%s: the platform layer did not start\n", name);
    return 1;
  }
  std::string error;
  std::unique_ptr<platform::GlOutput> output = platform::createHeadlessOutput(width, height, error);
  // This stays 1 unless `work` returns, so a display that cannot be made and an exception both
  // give 1.
  int result = 1;
  if (!output || ember::createDisplay(*output, static_cast<uint32_t>(width),
                                      static_cast<uint32_t>(height), 60) != 0) {
    std::fprintf(stderr, "%s: no headless OpenGL context: %s\n", name, error.c_str());
  } else {
    try {
      result = work();
    } catch (const std::exception& exception) {
      std::fprintf(stderr, "%s: %s\n", name, exception.what());
    }
    // The display is released only when it was made, and before the output it was made on is
    // reset.
    ember::releaseDisplay();
  }
  output.reset();
  platform::shutdown();
  return result;
}
