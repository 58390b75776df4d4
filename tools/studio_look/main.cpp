// studio_look: how the studio looks from each camera file, without playing
// the show. The real studio scene, studio part, arcs, canvas and effects, on
// the headless GL context, with one made-up story on screen (a headline and
// a picture) and the speaker's mouth in a chosen shape.
#include <cstdio>
#include <filesystem>

#include "headless_tool.h"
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
  stage.surface.setRenderScale(options.scale);
  for (const std::string& file : options.cameras) {
    const double length = stage.placeCamera(file, options.atMs);
    const double at = options.atMs >= 0 ? options.atMs : length / 2;
    stage.playFrames(options.frames);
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
  return runOnHeadlessDisplay("studio_look", options.width, options.height,
                              [&] { return look(options); });
}
