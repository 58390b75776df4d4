// The show's frame, shot by shot: the real studio (data/studio.xml, the
// shipped palette, headline ZURICH, the lighthouse on the board, the
// anchor's mouth open) from every camera file in data/cam/ at the middle of
// its path, and the loading screen, on the headless GL context. For each:
//  - the frame's wall time, finished on the renderer every frame;
//  - the same frame split by pass, each finished before the next starts
//    (so their sum runs a little over the frame): paper and grain, the strokes of the set made on the
//    processor, the trails' canvas, the set's
//    canvas, the ring of arcs, the composite onto the screen, and the
//    read-back a recording adds;
//  - the dabs painted, the fragments they fill (millions a frame), and the
//    time of a bare GL loop drawing the same dabs from geometry made
//    beforehand;
//  - one plain textured full-screen quad: the floor of any full-screen pass
//    on this renderer;
//  - the fragments a painted canvas pixel gets (layers of paint), and the
//    frame time over its floor, the bare dabs plus three plain quads.
//   build/show_bench [--frames N] [--size WxH] [--scale S] [CAMERA.xml...]
// Run from the repository root on a quiet machine.
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/loading_screen.h"
#include "audio/divezeduz.h"
#include "bare_dabs.h"
#include "headless_tool.h"
#include "render/display.h"
#include "render/font_writer.h"
#include "render/frame_reader.h"
#include "render/render_states.h"
#include "render/screen_projection.h"
#include "render/screen_quad.h"
#include "studio_stage.h"
#include "gl_timing.h"

namespace {

struct Options {
  int warmUp = 45;  // frames before the timing: the trails grow
  int frames = 30;  // frames timed
  int width = 1280;
  int height = 720;
  float scale = 1.0f;  // share of the canvas painted
  std::vector<std::string> cameras;
};

enum Pass { PaperGrain, Emit, Trails, Set, Arcs, Composite, ReadBack, passCount };
const char* const passNames[passCount] = {"paper+grain", "emit", "trails",   "set",
                                          "arcs",        "composite",  "read-back"};

void printHeader() {
  std::printf("%-22s %7s |", "shot (ms a frame)", "frame");
  for (const char* name : passNames) std::printf(" %11s", name);
  std::printf(" | %7s %6s %7s %9s %6s %8s\n", "dabs", "Mpx", "layers", "bare dabs", "quad",
              "x floor");
}

// One plain textured quad over the whole back buffer.
double plainQuadMs(int frames, ember::ScreenQuad& quad,
                   const std::shared_ptr<ember::VelaTexture>& texture) {
  ember::resetRenderStates();
  ember::bindTexture(texture, 0);
  ember::setBlendMode(ember::DISABLED);
  ember::setTextureMode(ember::TEXTURE_MODE_MODULATE, 0);
  ember::ScreenProjection projection;
  projection.set(-1, -1, 1, 1);
  const double ms = meanWallMs(frames, [&] { quad.drawFullScreen(0xFFFFFFFF); });
  projection.release();
  return ms;
}

void benchShot(const Options& options, StudioStage& stage, const std::string& file,
               ember::ScreenQuad& quad, const std::shared_ptr<ember::VelaTexture>& plain) {
  stage.placeCamera(file, -1);
  stage.playFrames(options.warmUp);
  const double frameMs = meanWallMs(options.frames, [&] { stage.playFrames(1); });

  StudioScene& studio = *stage.studio;
  ember::FrameReader reader;
  double passTotal[passCount] = {};
  // The dabs' fragments, summed over the timed frames: fill is the cost.
  ember::GlObject fragmentQuery = ember::makeGlQuery();
  GLuint64 fragments = 0;
  for (int i = 0; i < options.frames; ++i) {
    stage.step();
    passTotal[PaperGrain] += passMs([&] { stage.surface.beginCanvas(stage.palette); });
    passTotal[Emit] += passMs([&] { studio.prepareStudio(""); });
    glBeginQuery(GL_SAMPLES_PASSED, fragmentQuery.get());
    passTotal[Trails] += passMs([&] {
      studio.renderer().beginStrokes();
      studio.orbitCanvas().paintStrokes(studio.renderer(), studio.renderer().view(),
                                        stage.clock.now());
    });
    passTotal[Set] += passMs([&] {
      studio.mainCanvas().paintStrokes(studio.renderer(), studio.renderer().view(),
                                       stage.clock.now());
    });
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint64 frameFragments = 0;
    glGetQueryObjectui64v(fragmentQuery.get(), GL_QUERY_RESULT, &frameFragments);
    fragments += frameFragments;
    passTotal[Arcs] += passMs([&] {
      studio.renderer().endStrokes();
      stage.arcs->drawArcs();
    });
    passTotal[Composite] += passMs([&] { stage.surface.presentCanvas(false, stage.clock.now()); });
    ember::endFrame();
    passTotal[ReadBack] += passMs([&] { reader.read([](const uint8_t*) {}); });
  }
  reader.flush([](const uint8_t*) {});

  const long dabs = studio.mainCanvas().dabsPainted() + studio.orbitCanvas().dabsPainted();
  BareDabs bare;
  bare.addVisible(studio.renderer().view(), studio.orbitCanvas());
  bare.addVisible(studio.renderer().view(), studio.mainCanvas());
  bare.upload();
  stage.surface.beginCanvas(stage.palette);
  studio.renderer().beginStrokes();
  const double bareMs = meanWallMs(options.frames, [&] { bare.draw(); });
  studio.renderer().endStrokes();
  stage.surface.presentCanvas(false, stage.clock.now());
  const double quadMs = plainQuadMs(options.frames, quad, plain);

  std::printf("%-22s %7.1f |", std::filesystem::path(file).stem().c_str(), frameMs);
  for (double ms : passTotal) std::printf(" %11.1f", ms / options.frames);
  // Fragments a painted canvas pixel; and the frame against its floor: the
  // bare dabs and the three full-canvas passes (grain, light, stretch) as
  // plain quads.
  const double paintedPixels = canvasWidth * options.scale * canvasHeight * options.scale;
  const double layers = fragments / static_cast<double>(options.frames) / paintedPixels;
  std::printf(" | %7ld %6.1f %7.1f %9.1f %6.2f %8.2f\n", dabs, fragments / 1e6 / options.frames,
              layers, bareMs, quadMs, frameMs / (bareMs + 3 * quadMs));
}

void benchLoadingScreen(const Options& options) {
  auto big = std::make_shared<ember::FontWriter>();
  big->load("data/fonts/big.tab");
  LoadingScreen loading(big);
  double now = 0;
  for (int i = 0; i < options.warmUp; ++i) loading.render(now += StudioStage::frameMs);
  const double frameMs =
      meanWallMs(options.frames, [&] { loading.render(now += StudioStage::frameMs); });
  std::printf("%-22s %7.1f |\n", "loading screen", frameMs);
}

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--frames" && i + 1 < argc) {
      options.frames = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--size" && i + 1 < argc &&
               std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) == 2 &&
               options.width > 0 && options.height > 0) {
    } else if (arg == "--scale" && i + 1 < argc) {
      options.scale = static_cast<float>(std::atof(argv[++i]));
    } else if (!arg.empty() && arg[0] != '-') {
      options.cameras.push_back(arg);
    } else {
      return false;
    }
  }
  if (options.cameras.empty()) {
    for (const auto& entry : std::filesystem::directory_iterator("data/cam"))
      if (entry.path().extension() == ".xml") options.cameras.push_back(entry.path().string());
    std::sort(options.cameras.begin(), options.cameras.end());
  }
  return true;
}

int bench(const Options& options) {
  benchLoadingScreen(options);
  StudioStage stage(StageStory{});
  stage.surface.setRenderScale(options.scale);
  ember::ScreenQuad quad;
  auto plain = std::make_shared<ember::VelaTexture>("data/textures/canvas4.jpg");
  for (const std::string& file : options.cameras) benchShot(options, stage, file, quad, plain);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: show_bench [--frames N] [--size WxH] [--scale S] [CAMERA.xml...]\n");
    return 2;
  }
  return runOnHeadlessDisplay("show_bench", options.width, options.height, [&] {
    std::printf("%dx%d, canvas scale %.2f, %d frames a shot after %d to warm up; %s\n",
                options.width, options.height, options.scale, options.frames, options.warmUp,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    printHeader();
    return bench(options);
  });
}
