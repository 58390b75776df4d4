// Painting's hot path: making dab geometry on the processor (dabs per
// second, four 44-byte vertices written per dab), and one canvas frame of N
// dabs (background, grain, strokes, composite) against the same dabs drawn
// by a bare GL loop from geometry made beforehand. Every benchmark also
// counts the C++ allocations of one iteration ("allocs"), which must be 0.
// Runs on the headless GL context (Mesa llvmpipe here); starts from the
// repository root so that data/ is found.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

#include "bare_dabs.h"
#include "canvas_frame.h"
#include "net/kuler.h"
#include "paint/canvas_surface.h"
#include "paint/paint_canvas.h"
#include "paint/paint_stroke_painter.h"
#include "paint/stroke_renderer.h"
#include "platform/platform.h"
#include "render/data_path.h"
#include "render/display.h"
#include "render/render_states.h"
#include "render/vela_texture.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// The counting operator new hands out malloc'ed memory, which the matching
// deletes free; GCC cannot see that they pair once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int screenWidth = 1280;
constexpr int screenHeight = 720;
// Half a dab's side in view units: about 3 x 3 pixels at z = 3.
constexpr float dabSize = 0.0075f;

// The headless display, made once for the program.
class GlContext {
 public:
  GlContext() {
    std::filesystem::current_path(TAVRIN_SOURCE_DIR);
    platform::initialise(true);
    std::string error;
    output_ = platform::createHeadlessOutput(screenWidth, screenHeight, error);
    if (!output_ || ember::createDisplay(*output_, screenWidth, screenHeight, 60) != 0) std::abort();
  }
  ~GlContext() {
    ember::releaseDisplay();
    output_.reset();
    platform::shutdown();
  }

 private:
  std::unique_ptr<platform::GlOutput> output_;
};

void needContext() { static GlContext context; }

// A stroke of `points` points wandering over the view at z = 3, in one
// colour or in a colour per point.
std::shared_ptr<Stroke> makeStroke(int points, int seed, bool oneColour) {
  auto stroke = std::make_shared<Stroke>(points);
  for (int i = 0; i < points; ++i) {
    StrokePoint p;
    p.x = -1.5f + 3.0f * static_cast<float>((i * 37 + seed * 101) % 97) / 97;
    p.y = -0.7f + 1.4f * static_cast<float>((i * 53 + seed * 61) % 89) / 89;
    p.z = 3.0f;
    p.colour = oneColour ? 0xFF3060A0 : 0xFF000000 | (i * 2654435761u + seed) >> 8;
    p.size = dabSize;
    stroke->appendPoint(p);
  }
  return stroke;
}

Waypoint forwardCamera() {
  Waypoint camera;
  camera.d = {0, 0, 1};
  camera.u = {0, 1, 0};
  return camera;
}

// Dab generation: one 64-point stroke (1260 dabs) per iteration.
void BM_DabGeneration(benchmark::State& state) {
  needContext();
  PaintStrokePainter painter;
  const auto stroke = makeStroke(64, 1, state.range(0) == 1);
  const glm::mat4 view = viewMatrix(forwardCamera());
  long dabs = 0;
  const long before = allocations.load();
  for (auto _ : state) {
    painter.paint(view, *stroke, 1.0f);
    benchmark::DoNotOptimize(painter.currentBuffer()->vertexData());
    dabs += painter.dabCount();
  }
  state.counters["allocs"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(dabs);
  state.SetBytesProcessed(dabs * 4 * static_cast<long>(sizeof(PaintVertex)));
  state.SetLabel(state.range(0) == 1 ? "one colour" : "colour per point");
}
BENCHMARK(BM_DabGeneration)->Arg(1)->Arg(0);

// Strokes of 11 points (200 dabs each) making N dabs.
std::vector<std::shared_ptr<Stroke>> frameStrokes(long dabs) {
  std::vector<std::shared_ptr<Stroke>> strokes;
  for (long made = 0; made < dabs; made += 200)
    strokes.push_back(makeStroke(11, static_cast<int>(strokes.size()), true));
  return strokes;
}

// One whole canvas frame, finished on the GPU.
void BM_CanvasFrame(benchmark::State& state) {
  needContext();
  CanvasSurface surface(ember::dataPath("textures/canvas4.jpg"));
  StrokeRenderer renderer;
  PaintCanvas canvas(4000, 64);
  auto brush = std::make_shared<ember::VelaTexture>(ember::dataPath("textures/brush4.tga"));
  for (const auto& stroke : frameStrokes(state.range(0))) {
    stroke->texture = brush;
    canvas.addStroke(stroke);
  }
  const Waypoint camera = forwardCamera();
  auto frame = [&] {
    paintCanvasFrame(surface, renderer, canvas, camera);
    glFinish();
  };
  frame();  // sizes the visible list once
  const long before = allocations.load();
  for (auto _ : state) frame();
  state.counters["allocs"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Wall time: llvmpipe rasterises on its own threads.
BENCHMARK(BM_CanvasFrame)
    ->Arg(0)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same dabs, made once and kept on the GPU, drawn into the canvas with
// the paint effect by plain GL calls, one draw per stroke as the canvas
// does: the cost of rasterising alone.
void BM_BareGlDabs(benchmark::State& state) {
  needContext();
  CanvasSurface surface(ember::dataPath("textures/canvas4.jpg"));
  StrokeRenderer renderer;
  auto brush = std::make_shared<ember::VelaTexture>(ember::dataPath("textures/brush4.tga"));
  BareDabs dabs;
  dabs.add(viewMatrix(forwardCamera()), frameStrokes(state.range(0)));
  dabs.upload();

  surface.beginCanvas(ember::builtInPalette());  // the canvas is the target from here on
  renderer.setCamera(forwardCamera());
  renderer.beginStrokes();
  ember::bindTexture(brush, 0);
  const long before = allocations.load();
  for (auto _ : state) {
    dabs.draw();
    glFinish();
  }
  state.counters["allocs"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
  renderer.endStrokes();
  surface.presentCanvas(false, 0);
  state.SetItemsProcessed(state.iterations() * dabs.dabCount());
}
BENCHMARK(BM_BareGlDabs)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
