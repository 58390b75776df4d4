// Brush dabs painted on the processor into an RGBA8 canvas, pixel for pixel
// as the paint effect paints them on the canvas target. A dab's corners
// share one view-space depth, so on screen it is a rectangle with texture
// coordinates that are affine in the pixel position: no perspective
// division per pixel and no triangle setup beyond four edges.
//
// A paint runs in two rounds on a crew of threads: the dabs are split among
// the threads in order, each thread sets its dabs up (corners, edges,
// texture gradients) and files them by the square tiles they touch; then
// the threads take tiles in turn, each tile held as float planes while its
// dabs are painted oldest first (one thread's files before the next's
// keeps the order) and written back as bytes.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>

#include "dab_span_kernel.h"
#include "paint/stroke_painter.h"
#include "thread_crew.h"

// A brush as the processor samples it: its first level, RGBA8 texels with
// red in the low byte, rows from v = 0, framed by a border one texel wide
// that repeats the opposite edge, so that a bilinear sample anywhere on the
// brush wraps around as the brush's repeat addressing does, without a test.
class CpuBrush {
 public:
  CpuBrush(int width, int height, const uint32_t* texels);
  int width() const { return width_; }
  int height() const { return height_; }
  // Texels from one row to the next, border included.
  int stride() const { return width_ + 2; }
  // Texel (0, 0) of the brush inside its frame.
  const uint32_t* texels() const { return framed_.data() + stride() + 1; }

 private:
  int width_;
  int height_;
  std::vector<uint32_t> framed_;
};

// The next `dabs` dabs, all painted with `brush`.
struct CpuDabRun {
  int dabs = 0;
  const CpuBrush* brush = nullptr;
};

class CpuDabRasterizer {
 public:
  // `threads` paint together; `tileSide` pixels square a tile; `loop`
  // shades the pixels, and the processor must run it.
  CpuDabRasterizer(int threads, int tileSide, SpanLoop loop);
  ~CpuDabRasterizer();

  // Paints the dabs (four PaintVertex corners each, in drawing order) over
  // `canvas`: RGBA8 rows of `canvasWidth` pixels, row 0 the target's first
  // (the top of the picture). Only the viewport from pixel (0, 0) is
  // touched. `projection` is the paint effect's g_mWorldViewProjection.
  void paint(const glm::mat4& projection, int viewportWidth, int viewportHeight,
             std::span<const PaintVertex> vertices, std::span<const CpuDabRun> runs,
             uint8_t* canvas, int canvasWidth);

  // Pixels the last paint shaded, over all dabs.
  long fragments() const { return fragments_; }
  int threads() const { return crew_.size(); }

 private:
  struct Dab;
  struct Frame;

  void setUpDabs(int member, const Frame& frame);
  void paintTiles(int member, const Frame& frame);
  void paintDab(const Dab& dab, int left, int top, int right, int bottom, float* planes,
                SpanRun* runs, long& fragments) const;

  ThreadCrew crew_;
  int tileSide_;
  SpanKernel kernel_;
  struct Member;
  std::vector<std::unique_ptr<Member>> members_;
  std::vector<Dab> dabs_;
  std::atomic<int> nextTile_{0};
  long fragments_ = 0;
};
