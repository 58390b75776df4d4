// The inner loop of the processor's dab painter: the runs of pixels along
// the rows of one dab in one tile, shaded as the paint effect shades them
// and blended as the canvas target blends them.
//  - The brush is sampled bilinearly from its first level, wrapping around
//    (the brushes' linear filter without mipmaps, repeat addressing); the
//    brush carries a border that repeats its opposite edges, which covers
//    every sample whose texture coordinates lie within 0 to 1.
//  - colour = brush.rgb * dab.rgb * mix(0.82, 1, brush.a),
//    alpha  = brush.a * dab.a, each rounded to 8 bits as the target stores them.
//  - Blending takes source alpha and one minus source alpha for colour and
//    alpha alike, each product rounded to 8 bits, as an 8-bit target does.
#pragma once

#include <cstdint>

// What a dab's pixels share.
struct SpanShade {
  const uint32_t* texels;  // the brush's texel (0, 0), RGBA8 with red in the low byte
  int stride;              // texels from row to row
  int lastX;               // the brush's last column and row
  int lastY;
  float width;
  float height;
  float dudx;  // texture coordinate steps from one pixel to the next
  float dvdx;
  float red;  // the dab's colour, 0 to 1
  float green;
  float blue;
  float alpha;
};

// A tile of the canvas: four planes of 8-bit values held as floats.
struct TilePlanes {
  float* red;
  float* green;
  float* blue;
  float* alpha;
};

// One row of a dab's pixels in a tile: `count` pixels from index `at` of
// the planes, the first sampled at (u, v).
struct SpanRun {
  int at;
  int count;
  float u;
  float v;
};

// Paints one dab's runs in order.
using SpanKernel = void (*)(const SpanShade& shade, const TilePlanes& tile, const SpanRun* runs,
                            int runCount);

// The loops, from one pixel at a time to sixteen.
enum class SpanLoop { OnePixel, Avx2, Avx512 };
// The widest loop the processor runs.
SpanLoop widestSpanLoop();
const char* nameOf(SpanLoop loop);
// The loop's kernel; the processor must run it (see widestSpanLoop).
SpanKernel spanKernel(SpanLoop loop);
