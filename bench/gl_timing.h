// Timing of GL work for the benchmark programs: on llvmpipe the renderer is
// the processor, so work is timed by the clock with the renderer finished.
#pragma once

#include <epoxy/gl.h>

#include "wall_clock.h"

// Milliseconds one pass takes, the work before it finished first and the
// pass finished after. On llvmpipe the renderer is the processor, so this is
// the pass's whole cost; its GL timer queries undercount a pass that flushes
// part-way (a strokes pass measured 82 ms this way read 9.5 ms by query).
template <typename Pass>
double passMs(Pass&& pass) {
  glFinish();
  const double start = wallMs();
  pass();
  glFinish();
  return wallMs() - start;
}

// Mean milliseconds of `frame` over `count` runs, each finished.
template <typename Frame>
double meanWallMs(int count, Frame&& frame) {
  glFinish();
  return meanMs(count, [&] {
    frame();
    glFinish();
  });
}
