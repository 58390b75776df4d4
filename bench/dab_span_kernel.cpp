/*
 * Paints the runs of one dab into a tile's float planes, either one pixel at a time or through a
 * vector loop built twice over lane helpers of eight and sixteen lanes. widestSpanLoop queries the
 * processor's features to pick the widest loop it can run, nameOf labels that choice, and
 * spanKernel returns its function pointer. The caller must pass spanKernel a loop the processor
 * supports. Each vector namespace defines the width, Float, Int, Tail and helper names that the
 * included loop body uses.
 */
#include "dab_span_kernel.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>

namespace {

// Converts between 0 to 255 values and 0 to 1 factors, for example cover = sourceAlpha / 255.
constexpr float byteScale = 1.0f / 255.0f;
// mix(0.82, 1, a) with a in 8-bit units.
constexpr float streakBase = 0.82f;
// The streak runs from 0.82 at brush alpha 0 to 0.82 + 0.18 = 1.0 at 255, and is 0.91 at 127.5.
constexpr float streakSlope = 0.18f / 255.0f;

void paintRunPortable(const SpanShade& shade, const TilePlanes& tile, const SpanRun& run) {
  // The -0.5 moves to texel centres: u = 0.5 with width 64 gives 31.5, which blends texels 31 and
  // 32 half and half.
  const float tx0 = run.u * shade.width - 0.5f;
  const float ty0 = run.v * shade.height - 0.5f;
  const float txStep = shade.dudx * shade.width;
  const float tyStep = shade.dvdx * shade.height;
  const int count = run.count;
  float* const red = tile.red + run.at;
  float* const green = tile.green + run.at;
  float* const blue = tile.blue + run.at;
  float* const alpha = tile.alpha + run.at;
  for (int i = 0; i < count; ++i) {
    // Each coordinate is computed from i times the step, so no rounding error builds up from the
    // pixels before it.
    const float tx = tx0 + static_cast<float>(i) * txStep;
    const float ty = ty0 + static_cast<float>(i) * tyStep;
    // floor rounds toward minus infinity, so tx = -0.25 gives fx = -1 with wx = 0.75, where
    // truncation would give 0.
    const float fx = std::floor(tx);
    const float fy = std::floor(ty);
    const float wx = tx - fx;
    const float wy = ty - fy;
    // Border texels are read from -1 to the last column and row.
    const int x0 = std::clamp(static_cast<int>(fx), -1, shade.lastX);
    const int y0 = std::clamp(static_cast<int>(fy), -1, shade.lastY);
    // x0 and y0 may be -1, so t can point before texel (0, 0), and t[1] and t[stride] reach lastX
    // + 1 and lastY + 1; the clamp keeps every read in that range.
    const uint32_t* t = shade.texels + y0 * shade.stride + x0;
    const uint32_t t00 = t[0], t10 = t[1], t01 = t[shade.stride], t11 = t[shade.stride + 1];
    // Takes one 8-bit channel at `shift` from each of the four texels, with red at 0 and alpha at
    // 24. It interpolates across x and then down y, and returns a value from 0 to 255.
    auto sample = [&](int shift) {
      auto c = [shift](uint32_t texel) { return static_cast<float>((texel >> shift) & 0xFF); };
      const float top = c(t00) + wx * (c(t10) - c(t00));
      const float bottom = c(t01) + wx * (c(t11) - c(t01));
      return top + wy * (bottom - top);
    };
    const float brushAlpha = sample(24);
    const float streak = streakBase + brushAlpha * streakSlope;
    // Rounded to a whole 8-bit value: brush alpha 200 with dab alpha 0.5 gives 100.
    const float sourceAlpha = std::nearbyint(brushAlpha * shade.alpha);
    const float cover = sourceAlpha * byteScale;
    const float keep = (255.0f - sourceAlpha) * byteScale;
    auto blend = [&](float* target, float source) {
      // Both products are rounded before the sum, so the plane stays whole-valued. For example,
      // source 200 at cover 100/255 gives 78, target 50 at keep 155/255 gives 30, and the result
      // is 108.
      target[i] = std::nearbyint(source * cover) + std::nearbyint(target[i] * keep);
    };
    blend(red, std::nearbyint(sample(0) * shade.red * streak));
    blend(green, std::nearbyint(sample(8) * shade.green * streak));
    blend(blue, std::nearbyint(sample(16) * shade.blue * streak));
    // The alpha plane takes the source alpha itself as its source, under the same cover and keep.
    blend(alpha, sourceAlpha);
  }
}

// Runs are painted in order, and a runCount of 0 paints nothing.
void paintSpanPortable(const SpanShade& shade, const TilePlanes& tile, const SpanRun* runs,
                       int runCount) {
  for (int r = 0; r < runCount; ++r) paintRunPortable(shade, tile, runs[r]);
}

}  // namespace

// The vector loop, once for each lane width: the same loop compiled for
// AVX2 (eight lanes) and for AVX-512 (sixteen), each on its own lane helpers.
#pragma GCC push_options
#pragma GCC target("avx2,fma")
namespace avx2 {

constexpr int width = 8;
using Float = __m256;
using Int = __m256i;
// The lanes of a run that hold pixels; a whole run needs no mask.
struct Tail {
  // True when at least eight pixels remain; the plain unaligned load and store are used then.
  bool whole;
  // A lane is all ones where its index is below the pixels left.
  __m256i inside;
};

inline Float splat(float x) { return _mm256_set1_ps(x); }
inline Int splat(int x) { return _mm256_set1_epi32(x); }
inline Float ramp() { return _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7); }
inline Float add(Float a, Float b) { return _mm256_add_ps(a, b); }
inline Float sub(Float a, Float b) { return _mm256_sub_ps(a, b); }
inline Float mul(Float a, Float b) { return _mm256_mul_ps(a, b); }
inline Float fmadd(Float a, Float b, Float c) { return _mm256_fmadd_ps(a, b, c); }
inline Float floor(Float a) { return _mm256_floor_ps(a); }
inline Float round(Float a) {
  return _mm256_round_ps(a, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
}
inline Int truncate(Float a) { return _mm256_cvttps_epi32(a); }
inline Float toFloat(Int a) { return _mm256_cvtepi32_ps(a); }
// Applies max and then min, so a value below `low` becomes `low` and a value above `high` becomes
// `high`.
inline Int clamp(Int a, Int low, Int high) { return _mm256_min_epi32(_mm256_max_epi32(a, low), high); }
inline Int add(Int a, Int b) { return _mm256_add_epi32(a, b); }
inline Int mul(Int a, Int b) { return _mm256_mullo_epi32(a, b); }
inline Int byteAt(Int a, int shift) {
  return _mm256_and_si256(_mm256_srli_epi32(a, shift), _mm256_set1_epi32(0xFF));
}
// A scale of 4 makes `index` count 32-bit elements from `base`.
inline Int gather(const int* base, Int index) { return _mm256_i32gather_epi32(base, index, 4); }
// With left = 3, lanes 0, 1 and 2 compare greater, so only they are inside.
inline Tail tail(int left) {
  return {left >= width, _mm256_cmpgt_epi32(_mm256_set1_epi32(left),
                                            _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7))};
}
// A masked load gives zero in the outside lanes and reads no memory there.
inline Float load(const float* at, const Tail& tail) {
  return tail.whole ? _mm256_loadu_ps(at) : _mm256_maskload_ps(at, tail.inside);
}
inline void store(float* at, const Tail& tail, Float value) {
  if (tail.whole) _mm256_storeu_ps(at, value);
  else _mm256_maskstore_ps(at, tail.inside, value);
}

#include "dab_span_vector_loop.inc"

}  // namespace avx2
#pragma GCC pop_options

#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,avx512dq,avx512vl,fma")
// GCC 12's AVX-512 headers start some intrinsics from a deliberately
// undefined register, which its flow analysis reports.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
namespace avx512 {

constexpr int width = 16;
using Float = __m512;
using Int = __m512i;
using Tail = __mmask16;

inline Float splat(float x) { return _mm512_set1_ps(x); }
inline Int splat(int x) { return _mm512_set1_epi32(x); }
inline Float ramp() {
  return _mm512_setr_ps(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
}
inline Float add(Float a, Float b) { return _mm512_add_ps(a, b); }
inline Float sub(Float a, Float b) { return _mm512_sub_ps(a, b); }
inline Float mul(Float a, Float b) { return _mm512_mul_ps(a, b); }
inline Float fmadd(Float a, Float b, Float c) { return _mm512_fmadd_ps(a, b, c); }
// roundscale toward minus infinity with zero fraction bits works as floor.
inline Float floor(Float a) { return _mm512_roundscale_ps(a, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC); }
inline Float round(Float a) {
  return _mm512_roundscale_ps(a, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
}
inline Int truncate(Float a) { return _mm512_cvttps_epi32(a); }
inline Float toFloat(Int a) { return _mm512_cvtepi32_ps(a); }
inline Int clamp(Int a, Int low, Int high) { return _mm512_min_epi32(_mm512_max_epi32(a, low), high); }
inline Int add(Int a, Int b) { return _mm512_add_epi32(a, b); }
inline Int mul(Int a, Int b) { return _mm512_mullo_epi32(a, b); }
inline Int byteAt(Int a, int shift) {
  return _mm512_and_si512(_mm512_srli_epi32(a, shift), _mm512_set1_epi32(0xFF));
}
// The AVX-512 intrinsic takes the index before the base, the reverse of the AVX2 one.
inline Int gather(const int* base, Int index) { return _mm512_i32gather_epi32(index, base, 4); }
// left = 5 gives 0x1F, lanes 0 to 4; left = 0 gives an empty mask; from 16 up, every lane is set.
inline Tail tail(int left) { return left >= width ? Tail(0xFFFF) : Tail((1u << left) - 1); }
// maskz zeroes the lanes outside the mask.
inline Float load(const float* at, Tail tail) { return _mm512_maskz_loadu_ps(tail, at); }
inline void store(float* at, Tail tail, Float value) { _mm512_mask_storeu_ps(at, tail, value); }

#include "dab_span_vector_loop.inc"

}  // namespace avx512
#pragma GCC diagnostic pop
#pragma GCC pop_options

SpanLoop widestSpanLoop() {
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
      __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl"))
    return SpanLoop::Avx512;
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return SpanLoop::Avx2;
  return SpanLoop::OnePixel;
}

const char* nameOf(SpanLoop loop) {
  switch (loop) {
    case SpanLoop::Avx512: return "AVX-512";
    case SpanLoop::Avx2: return "AVX2";
    // Any other value is reported as the one-pixel loop.
    default: return "one-pixel";
  }
}

SpanKernel spanKernel(SpanLoop loop) {
  switch (loop) {
    case SpanLoop::Avx512: return avx512::paintSpan;
    case SpanLoop::Avx2: return avx2::paintSpan;
    // Any value other than the two vector loops gets the portable per-pixel kernel.
    default: return paintSpanPortable;
  }
}
