/*
 * Implements the seeded hash, the splitmix generator and the tiling gradient noise that the
 * textures are built from. tileGradientNoise hashes the four wrapped corners of its lattice cell
 * to one of sixteen fixed directions, takes each one's dot product with the offset from that
 * corner, and blends the four results with a quintic fade. tileFractal sums octaves of it with
 * doubled periods and a separate seed per octave. Wrapping the corner indices by the period is
 * what makes every function repeat.
 */
#include "tile_noise.h"

#include <algorithm>
#include <cmath>

namespace {

int wrap(int value, int period) {
  // The % operator keeps the sign of value, so wrap(-1, 8) gives 7.
  int r = value % period;
  return r < 0 ? r + period : r;
}

// 6t^5 - 15t^4 + 10t^3: 0 at t = 0 and 1 at t = 1, with flat first and second derivatives at both
// ends; t = 0.5 gives 0.5.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// Sixteen evenly spread unit directions, written out so that the pictures do
// not depend on the maths library.
constexpr float kGradients[16][2] = {
    {1.0000000f, 0.0000000f},   {0.9238795f, 0.3826834f},   {0.7071068f, 0.7071068f},
    {0.3826834f, 0.9238795f},   {0.0000000f, 1.0000000f},   {-0.3826834f, 0.9238795f},
    {-0.7071068f, 0.7071068f},  {-0.9238795f, 0.3826834f},  {-1.0000000f, 0.0000000f},
    {-0.9238795f, -0.3826834f}, {-0.7071068f, -0.7071068f}, {-0.3826834f, -0.9238795f},
    {0.0000000f, -1.0000000f},  {0.3826834f, -0.9238795f},  {0.7071068f, -0.7071068f},
    {0.9238795f, -0.3826834f}};

// Dot product of the corner's gradient with the offset from that corner.
float cornerGradient(int cx, int cy, float dx, float dy, uint32_t seed) {
  // The top four bits of the hash pick one of the sixteen directions.
  const float* g = kGradients[hashPoint(cx, cy, seed) >> 28];
  return g[0] * dx + g[1] * dy;
}

}  // namespace

// Mixes the seed, then x, then y, each by multiply and xor-shift; negative coordinates turn into
// unsigned values modulo 2^32.
uint32_t hashPoint(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
  h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
  h ^= static_cast<uint32_t>(y) * 0xC2B2AE35u;
  h = (h ^ (h >> 13)) * 0x297A2D39u;
  return h ^ (h >> 16);
}

// The top 24 bits times 2^-24; 24 bits fit a float exactly, so the largest result is 1 - 2^-24.
float unitFloat(uint32_t hash) { return static_cast<float>(hash >> 8) * (1.0f / 16777216.0f); }

uint64_t Random::next() {
  // The state advances by a fixed odd step on each call, and the output is a mixed copy of it.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

float Random::uniform() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }

float tileGradientNoise(float x, float y, int periodX, int periodY, uint32_t seed) {
  float fx = std::floor(x), fy = std::floor(y);
  int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  float dx = x - fx, dy = y - fy;
  // With periodX 8, x = 7.5 uses columns 7 and 0, so x = 8 sees the same corners as x = 0.
  int x0 = wrap(ix, periodX), x1 = wrap(ix + 1, periodX);
  int y0 = wrap(iy, periodY), y1 = wrap(iy + 1, periodY);
  float n00 = cornerGradient(x0, y0, dx, dy, seed);
  float n10 = cornerGradient(x1, y0, dx - 1, dy, seed);
  float n01 = cornerGradient(x0, y1, dx, dy - 1, seed);
  float n11 = cornerGradient(x1, y1, dx - 1, dy - 1, seed);
  float sx = fade(dx), sy = fade(dy);
  float top = n00 + (n10 - n00) * sx;
  float bottom = n01 + (n11 - n01) * sx;
  // On a lattice point every offset the fade keeps is zero, so the noise is 0 there.
  return top + (bottom - top) * sy;
}

float tileFractal(float u, float v, int cellsX, int cellsY, int octaves, float gain, uint32_t seed) {
  float sum = 0, amplitude = 1, total = 0;
  for (int octave = 0; octave < octaves; ++octave) {
    // Each octave gets its own lattice through its seed; doubling the cells keeps its period at
    // one texture square.
    sum += amplitude * tileGradientNoise(u * cellsX, v * cellsY, cellsX, cellsY, seed + octave * 7919u);
    total += amplitude;
    amplitude *= gain;
    cellsX *= 2;
    cellsY *= 2;
  }
  // Three octaves with gain 0.5 give a total of 1 + 0.5 + 0.25 = 1.75.
  return sum / total;
}

float smoothStep(float edge0, float edge1, float x) {
  float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  // Works with edge0 above edge1 too, falling from 1 to 0 across the range.
  return t * t * (3 - 2 * t);
}
