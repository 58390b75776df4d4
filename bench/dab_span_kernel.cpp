#include "dab_span_kernel.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float byteScale = 1.0f / 255.0f;
// mix(0.82, 1, a) with a in 8-bit units.
constexpr float streakBase = 0.82f;
constexpr float streakSlope = 0.18f / 255.0f;

void paintSpanPortable(const SpanShade& shade, const SpanPixels& pixels, int count, float u,
                       float v) {
  const float tx0 = u * shade.width - 0.5f;
  const float ty0 = v * shade.height - 0.5f;
  const float txStep = shade.dudx * shade.width;
  const float tyStep = shade.dvdx * shade.height;
  for (int i = 0; i < count; ++i) {
    const float tx = tx0 + static_cast<float>(i) * txStep;
    const float ty = ty0 + static_cast<float>(i) * tyStep;
    const float fx = std::floor(tx);
    const float fy = std::floor(ty);
    const float wx = tx - fx;
    const float wy = ty - fy;
    // Border texels are read from -1 to the last column and row.
    const int x0 = std::clamp(static_cast<int>(fx), -1, shade.lastX);
    const int y0 = std::clamp(static_cast<int>(fy), -1, shade.lastY);
    const uint32_t* t = shade.texels + y0 * shade.stride + x0;
    const uint32_t t00 = t[0], t10 = t[1], t01 = t[shade.stride], t11 = t[shade.stride + 1];
    auto sample = [&](int shift) {
      auto c = [shift](uint32_t texel) { return static_cast<float>((texel >> shift) & 0xFF); };
      const float top = c(t00) + wx * (c(t10) - c(t00));
      const float bottom = c(t01) + wx * (c(t11) - c(t01));
      return top + wy * (bottom - top);
    };
    const float brushAlpha = sample(24);
    const float streak = streakBase + brushAlpha * streakSlope;
    const float sourceAlpha = std::nearbyint(brushAlpha * shade.alpha);
    const float cover = sourceAlpha * byteScale;
    const float keep = (255.0f - sourceAlpha) * byteScale;
    auto blend = [&](float* target, float source) {
      target[i] = std::nearbyint(source * cover) + std::nearbyint(target[i] * keep);
    };
    blend(pixels.red, std::nearbyint(sample(0) * shade.red * streak));
    blend(pixels.green, std::nearbyint(sample(8) * shade.green * streak));
    blend(pixels.blue, std::nearbyint(sample(16) * shade.blue * streak));
    blend(pixels.alpha, sourceAlpha);
  }
}

#define AVX2 __attribute__((target("avx2,fma")))

AVX2 inline __m256 roundToByte(__m256 x) {
  return _mm256_round_ps(x, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
}

AVX2 inline __m256 byteOf(__m256i texels, int shift) {
  return _mm256_cvtepi32_ps(
      _mm256_and_si256(_mm256_srli_epi32(texels, shift), _mm256_set1_epi32(0xFF)));
}

// One channel of four texels around the sample points, weighted.
struct Taps {
  __m256i t00, t10, t01, t11;
  __m256 wx, wy;
};

AVX2 inline __m256 bilinear(const Taps& taps, int shift) {
  const __m256 c00 = byteOf(taps.t00, shift), c10 = byteOf(taps.t10, shift);
  const __m256 c01 = byteOf(taps.t01, shift), c11 = byteOf(taps.t11, shift);
  const __m256 top = _mm256_fmadd_ps(taps.wx, _mm256_sub_ps(c10, c00), c00);
  const __m256 bottom = _mm256_fmadd_ps(taps.wx, _mm256_sub_ps(c11, c01), c01);
  return _mm256_fmadd_ps(taps.wy, _mm256_sub_ps(bottom, top), top);
}

// The tinted brush channel, rounded to 8 bits.
AVX2 inline __m256 tinted(const Taps& taps, int shift, __m256 dab, __m256 streak) {
  return roundToByte(_mm256_mul_ps(bilinear(taps, shift), _mm256_mul_ps(dab, streak)));
}

// Eight pixels of a plane, or the first of them that `inside` marks.
struct Lanes {
  bool whole;
  __m256i inside;
};

AVX2 inline void blend(float* at, const Lanes& lanes, __m256 source, __m256 cover, __m256 keep) {
  const __m256 target = lanes.whole ? _mm256_loadu_ps(at) : _mm256_maskload_ps(at, lanes.inside);
  const __m256 result = _mm256_add_ps(roundToByte(_mm256_mul_ps(source, cover)),
                                      roundToByte(_mm256_mul_ps(target, keep)));
  if (lanes.whole) _mm256_storeu_ps(at, result);
  else _mm256_maskstore_ps(at, lanes.inside, result);
}

AVX2 void paintSpanAvx2(const SpanShade& shade, const SpanPixels& pixels, int count, float u,
                        float v) {
  const __m256 lanes = _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7);
  const float txStep = shade.dudx * shade.width;
  const float tyStep = shade.dvdx * shade.height;
  __m256 tx = _mm256_fmadd_ps(lanes, _mm256_set1_ps(txStep), _mm256_set1_ps(u * shade.width - 0.5f));
  __m256 ty = _mm256_fmadd_ps(lanes, _mm256_set1_ps(tyStep), _mm256_set1_ps(v * shade.height - 0.5f));
  const __m256 txStride = _mm256_set1_ps(8 * txStep);
  const __m256 tyStride = _mm256_set1_ps(8 * tyStep);
  const __m256i minusOne = _mm256_set1_epi32(-1);
  const __m256i lastX = _mm256_set1_epi32(shade.lastX);
  const __m256i lastY = _mm256_set1_epi32(shade.lastY);
  const __m256i stride = _mm256_set1_epi32(shade.stride);
  const __m256i laneIndex = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256 dabRed = _mm256_set1_ps(shade.red);
  const __m256 dabGreen = _mm256_set1_ps(shade.green);
  const __m256 dabBlue = _mm256_set1_ps(shade.blue);
  const __m256 dabAlpha = _mm256_set1_ps(shade.alpha);
  const __m256 byteScaleV = _mm256_set1_ps(byteScale);
  const __m256 full = _mm256_set1_ps(255.0f);
  const int* texels = reinterpret_cast<const int*>(shade.texels);

  for (int i = 0; i < count; i += 8) {
    const __m256 fx = _mm256_floor_ps(tx);
    const __m256 fy = _mm256_floor_ps(ty);
    // Border texels are read from -1 to the last column and row.
    const __m256i x0 = _mm256_min_epi32(_mm256_max_epi32(_mm256_cvttps_epi32(fx), minusOne), lastX);
    const __m256i y0 = _mm256_min_epi32(_mm256_max_epi32(_mm256_cvttps_epi32(fy), minusOne), lastY);
    const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(y0, stride), x0);
    Taps taps;
    taps.t00 = _mm256_i32gather_epi32(texels, at, 4);
    taps.t10 = _mm256_i32gather_epi32(texels + 1, at, 4);
    taps.t01 = _mm256_i32gather_epi32(texels + shade.stride, at, 4);
    taps.t11 = _mm256_i32gather_epi32(texels + shade.stride + 1, at, 4);
    taps.wx = _mm256_sub_ps(tx, fx);
    taps.wy = _mm256_sub_ps(ty, fy);
    const __m256 brushAlpha = bilinear(taps, 24);
    const __m256 streak =
        _mm256_fmadd_ps(brushAlpha, _mm256_set1_ps(streakSlope), _mm256_set1_ps(streakBase));
    const __m256 sourceAlpha = roundToByte(_mm256_mul_ps(brushAlpha, dabAlpha));
    const __m256 cover = _mm256_mul_ps(sourceAlpha, byteScaleV);
    const __m256 keep = _mm256_mul_ps(_mm256_sub_ps(full, sourceAlpha), byteScaleV);
    // The last run of a span may hold fewer than eight pixels.
    const Lanes lanes{count - i >= 8,
                      _mm256_cmpgt_epi32(_mm256_set1_epi32(count - i), laneIndex)};
    blend(pixels.red + i, lanes, tinted(taps, 0, dabRed, streak), cover, keep);
    blend(pixels.green + i, lanes, tinted(taps, 8, dabGreen, streak), cover, keep);
    blend(pixels.blue + i, lanes, tinted(taps, 16, dabBlue, streak), cover, keep);
    blend(pixels.alpha + i, lanes, sourceAlpha, cover, keep);
    tx = _mm256_add_ps(tx, txStride);
    ty = _mm256_add_ps(ty, tyStride);
  }
}

}  // namespace

bool processorHasVectorLoop() {
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

SpanKernel pickSpanKernel(bool vectorAllowed) {
  return vectorAllowed && processorHasVectorLoop() ? paintSpanAvx2 : paintSpanPortable;
}
