// The canvas's dabs painted by the software GL renderer and by the
// processor's own dab painter (cpu_dab_rasterizer.h), shot by shot: the real
// studio as show_bench sets it up, the camera at the middle of its path, the
// trails grown for a while; then the dabs both canvases paint in that frame,
// gathered once, are painted over the same paper by both. For each shot:
//  - the dabs, and the fragments each painter shaded (millions);
//  - llvmpipe: the dabs drawn into the canvas target, finished, mean
//    milliseconds over the frames;
//  - the processor: the same dabs over the canvas in memory with one thread
//    and with two, mean milliseconds over the frames;
//  - the upload of the processor's picture into a 1024x512 texture,
//    finished;
//  - the speed-up: llvmpipe against two threads plus the upload;
//  - how far the pictures differ on 0-255: mean and largest over the
//    colour channels, and over alpha (the paint's thickness).
// Both pictures and their difference (times 32) go to PNG files in --out.
//   build/cpu_dabs [--frames N] [--scale S] [--tile T] [--loop L]
//                  [--out DIR] [CAMERA.xml...]
// Run from the repository root on a quiet machine. --loop picks the
// processor's pixel loop: one-pixel, AVX2 or AVX-512 (the widest the
// processor runs unless asked).
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bare_dabs.h"
#include "cpu_dab_rasterizer.h"
#include "headless_tool.h"
#include "paint/canvas_surface.h"
#include "render/display.h"
#include "render/fixed_function.h"
#include "render/vela_texture.h"
#include "studio_stage.h"
#include "gl_timing.h"

namespace {

struct Options {
  int warmUp = 45;  // frames of the show before the dabs are taken: the trails grow
  int frames = 20;  // paints timed
  float scale = 1.0f;  // share of the canvas painted
  int tile = 64;
  SpanLoop loop = widestSpanLoop();
  std::string out = "build/cpu_dabs_pictures";
  std::vector<std::string> cameras;
};

constexpr int pixelCount = int(canvasWidth * canvasHeight);
using Rgba = std::vector<uint8_t>;

// The canvas target as it stands; it must be the bound framebuffer.
Rgba readCanvas() {
  Rgba pixels(size_t(pixelCount) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, canvasWidth, canvasHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

// The brushes' first levels read back from GL, so that the processor
// samples the very texels the renderer does.
class BrushShelf {
 public:
  const CpuBrush* brushOf(unsigned texture) {
    auto found = brushes_.find(texture);
    if (found != brushes_.end()) return &found->second;
    GLint width = 0, height = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<uint32_t> texels(size_t(width) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return &brushes_.try_emplace(texture, width, height, texels.data()).first->second;
  }

  // The draws of `dabs` as runs. A draw without a brush keeps the one
  // before; before any, the stage samples white.
  std::vector<CpuDabRun> runsOf(const BareDabs& dabs) {
    std::vector<CpuDabRun> runs;
    const CpuBrush* brush = brushOf(ember::whiteTexture());
    for (const BareDabs::Draw& draw : dabs.draws()) {
      if (draw.brush) brush = brushOf(draw.brush->glTexture());
      runs.push_back({draw.dabs, brush});
    }
    return runs;
  }

 private:
  std::map<unsigned, CpuBrush> brushes_;
};

struct Difference {
  double meanColour = 0;
  int largestColour = 0;
  double meanAlpha = 0;
  int largestAlpha = 0;
};

Difference differenceOf(const Rgba& a, const Rgba& b) {
  Difference difference;
  long colourSum = 0, alphaSum = 0;
  for (size_t i = 0; i < a.size(); i += 4) {
    for (size_t c = 0; c < 3; ++c) {
      const int d = std::abs(a[i + c] - b[i + c]);
      colourSum += d;
      difference.largestColour = std::max(difference.largestColour, d);
    }
    const int d = std::abs(a[i + 3] - b[i + 3]);
    alphaSum += d;
    difference.largestAlpha = std::max(difference.largestAlpha, d);
  }
  difference.meanColour = double(colourSum) / (3.0 * pixelCount);
  difference.meanAlpha = double(alphaSum) / pixelCount;
  return difference;
}

// The colour of a canvas picture, row 0 at the top, as the screen shows it
// before the composite.
void savePicture(const std::string& path, const Rgba& pixels) {
  std::vector<uint8_t> rgb;
  rgb.reserve(size_t(pixelCount) * 3);
  for (size_t i = 0; i < pixels.size(); i += 4) rgb.insert(rgb.end(), &pixels[i], &pixels[i] + 3);
  if (!stbi_write_png(path.c_str(), canvasWidth, canvasHeight, 3, rgb.data(), canvasWidth * 3))
    std::fprintf(stderr, "cpu_dabs: could not write %s\n", path.c_str());
}

void saveDifference(const std::string& path, const Rgba& a, const Rgba& b) {
  Rgba amplified(a.size(), 255);
  for (size_t i = 0; i < a.size(); ++i)
    if (i % 4 != 3) amplified[i] = uint8_t(std::min(255, 32 * std::abs(a[i] - b[i])));
  savePicture(path, amplified);
}

void printHeader() {
  std::printf("%-15s %7s %6s %6s | %8s %7s %7s %6s %6s | %12s %12s\n", "shot", "dabs",
              "Mfr GL", "Mfr CPU", "llvmpipe", "cpu 1t", "cpu 2t", "upload", "gain",
              "rgb mean/max", "a mean/max");
}

struct Painters {
  CpuDabRasterizer one;
  CpuDabRasterizer two;
  ember::GlObject upload = ember::makeGlTexture();
};

void benchShot(const Options& options, StudioStage& stage, const std::string& file,
               Painters& painters, BrushShelf& shelf) {
  stage.placeCamera(file, -1);
  stage.playFrames(options.warmUp);
  StudioScene& studio = *stage.studio;
  BareDabs dabs;
  dabs.addVisible(studio.renderer().view(), studio.orbitCanvas());
  dabs.addVisible(studio.renderer().view(), studio.mainCanvas());
  dabs.upload();
  const std::vector<CpuDabRun> runs = shelf.runsOf(dabs);
  const glm::mat4 projection = studio.renderer().projection();
  const float scale = stage.surface.renderScale();
  const int viewportWidth = int(float(canvasWidth) * scale + 0.5f);
  const int viewportHeight = int(float(canvasHeight) * scale + 0.5f);

  // llvmpipe: the paper, the dabs once over it for the picture and the
  // fragments, then timed (the paint piles up; the cost does not change).
  stage.surface.beginCanvas(stage.palette);
  const Rgba paper = readCanvas();
  studio.renderer().beginStrokes();
  ember::GlObject query = ember::makeGlQuery();
  glBeginQuery(GL_SAMPLES_PASSED, query.get());
  dabs.draw();
  glEndQuery(GL_SAMPLES_PASSED);
  GLuint64 glFragments = 0;
  glGetQueryObjectui64v(query.get(), GL_QUERY_RESULT, &glFragments);
  const Rgba glPicture = readCanvas();
  dabs.draw();
  const double glMs = meanWallMs(options.frames, [&] { dabs.draw(); });
  studio.renderer().endStrokes();
  stage.surface.presentCanvas(false, stage.clock.now());

  // The processor: the same dabs over the same paper.
  auto paintOver = [&](CpuDabRasterizer& painter, Rgba& canvas) {
    painter.paint(projection, viewportWidth, viewportHeight, dabs.vertices(), runs, canvas.data(),
                  canvasWidth);
  };
  Rgba cpuPicture = paper, twoThreadPicture = paper;
  paintOver(painters.one, cpuPicture);
  paintOver(painters.two, twoThreadPicture);
  if (twoThreadPicture != cpuPicture)
    std::fprintf(stderr, "cpu_dabs: one and two threads paint different pictures\n");
  auto timed = [&](CpuDabRasterizer& painter) {
    Rgba canvas = paper;
    paintOver(painter, canvas);
    return meanMs(options.frames, [&] { paintOver(painter, canvas); });
  };
  const double oneMs = timed(painters.one);
  const double twoMs = timed(painters.two);

  glBindTexture(GL_TEXTURE_2D, painters.upload.get());
  const double uploadMs = meanWallMs(options.frames, [&] {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, canvasWidth, canvasHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                    cpuPicture.data());
  });
  glBindTexture(GL_TEXTURE_2D, 0);

  const std::string shot = std::filesystem::path(file).stem().string();
  savePicture(options.out + "/" + shot + "_llvmpipe.png", glPicture);
  savePicture(options.out + "/" + shot + "_cpu.png", cpuPicture);
  saveDifference(options.out + "/" + shot + "_difference.png", glPicture, cpuPicture);
  const Difference difference = differenceOf(glPicture, cpuPicture);
  std::printf("%-15s %7ld %6.2f %6.2f | %8.1f %7.1f %7.1f %6.2f %5.1fx | %5.2f / %4d %5.2f / %4d\n",
              shot.c_str(), dabs.dabCount(), glFragments / 1e6,
              painters.one.fragments() / 1e6, glMs, oneMs, twoMs, uploadMs,
              glMs / (twoMs + uploadMs), difference.meanColour, difference.largestColour,
              difference.meanAlpha, difference.largestAlpha);
  std::fflush(stdout);
}

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--frames" && i + 1 < argc) {
      options.frames = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--scale" && i + 1 < argc) {
      options.scale = float(std::atof(argv[++i]));
    } else if (arg == "--tile" && i + 1 < argc) {
      options.tile = std::atoi(argv[++i]);
    } else if (arg == "--loop" && i + 1 < argc) {
      const std::string name = argv[++i];
      bool known = false;
      for (SpanLoop loop : {SpanLoop::OnePixel, SpanLoop::Avx2, SpanLoop::Avx512})
        if (name == nameOf(loop) && loop <= widestSpanLoop()) {
          options.loop = loop;
          known = true;
        }
      if (!known) return false;
    } else if (arg == "--out" && i + 1 < argc) {
      options.out = argv[++i];
    } else if (!arg.empty() && arg[0] != '-') {
      options.cameras.push_back(arg);
    } else {
      return false;
    }
  }
  if (options.cameras.empty())
    for (const char* shot : {"super_closeup", "closeup_1", "pan_right_1"})
      options.cameras.push_back(std::string("data/cam/") + shot + ".xml");
  return options.tile >= 8;
}

int bench(const Options& options) {
  std::filesystem::create_directories(options.out);
  StudioStage stage(StageStory{});
  stage.surface.setRenderScale(options.scale);
  Painters painters{{1, options.tile, options.loop}, {2, options.tile, options.loop}};
  glBindTexture(GL_TEXTURE_2D, painters.upload.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, canvasWidth, canvasHeight, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
  BrushShelf shelf;
  for (const std::string& file : options.cameras) benchShot(options, stage, file, painters, shelf);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: cpu_dabs [--frames N] [--scale S] [--tile T] [--loop one-pixel|AVX2|AVX-512] "
                 "[--out DIR] "
                 "[CAMERA.xml...]\n");
    return 2;
  }
  return runOnHeadlessDisplay("cpu_dabs", 1280, 720, [&] {
    std::printf("canvas %ux%u at scale %.2f, %d paints timed after %d show frames, %d-pixel "
                "tiles, %s loop; %s\n",
                canvasWidth, canvasHeight, options.scale, options.frames, options.warmUp,
                options.tile, nameOf(options.loop),
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    printHeader();
    return bench(options);
  });
}
