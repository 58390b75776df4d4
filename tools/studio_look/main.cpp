// studio_look: how the studio looks from each camera file, without playing
// the show. The real studio scene, studio part, arcs, canvas and effects, on
// the headless GL context, with one made-up story on screen (a headline and
// a picture) and the speaker's mouth in a chosen shape.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>

#include "platform/platform.h"
#include "render/display.h"
#include "studio_look_options.h"
#include "studio_stage.h"

namespace {

std::string pictureName(const StudioLookOptions& options, const std::string& camera) {
  return (std::filesystem::path(options.outDirectory) /
          (std::filesystem::path(camera).stem().string() + ".png"))
      .string();
}

int look(const StudioLookOptions& options) {
  StudioStage stage({options.keyword, options.picture, options.speaker, options.viseme});
  for (const std::string& file : options.cameras) {
    const double length = stage.placeCamera(file, options.atMs);
    const double at = options.atMs >= 0 ? options.atMs : length / 2;
    for (int frame = 0; frame < options.frames; ++frame) {
      stage.step();
      stage.paintFrame();
      ember::endFrame();
    }
    const std::string out = pictureName(options, file);
    if (!ember::writeScreenshot(out)) {
      std::fprintf(stderr, "studio_look: cannot write %s\n", out.c_str());
      return 1;
    }
    StudioScene& studio = *stage.studio;
    std::printf("%s: %d dabs (%d set, %d trails), at %.0f of %.0f ms\n", out.c_str(),
                studio.mainCanvas().dabsPainted() + studio.orbitCanvas().dabsPainted(),
                studio.mainCanvas().dabsPainted(), studio.orbitCanvas().dabsPainted(), at, length);
  }
  return platform::quitPosted() ? 1 : 0;  // a fatal report (a missing file) was made
}

}  // namespace

int main(int argc, char** argv) {
  StudioLookOptions options;
  std::string error;
  if (!parseStudioLookOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "studio_look: %s\n%s", error.c_str(), studioLookUsage);
    return 2;
  }
  if (!platform::initialise(true)) {
    std::fprintf(stderr, "studio_look: the platform layer did not start\n");
    return 1;
  }
  platform::useVirtualClock();
  std::string glError;
  std::unique_ptr<platform::GlOutput> output =
      platform::createHeadlessOutput(options.width, options.height, glError);
  if (!output || ember::createDisplay(*output, static_cast<uint32_t>(options.width),
                                      static_cast<uint32_t>(options.height), 60) != 0) {
    std::fprintf(stderr, "studio_look: no headless OpenGL context: %s\n", glError.c_str());
    return 1;
  }
  int result = 1;
  try {
    result = look(options);
  } catch (const std::exception& exception) {
    std::fprintf(stderr, "studio_look: %s\n", exception.what());
  }
  ember::releaseDisplay();
  output.reset();
  platform::shutdown();
  return result;
}
