// Noise that tiles: every function repeats after a whole number of lattice
// cells, so a picture sampled over one period has no seams. All values are
// fixed by the seed; nothing depends on the machine or the run.
#pragma once

#include <cstdint>

// A well-mixed 32-bit hash of a lattice point and a seed.
uint32_t hashPoint(int x, int y, uint32_t seed);

// Uniform in [0, 1) from a hash.
float unitFloat(uint32_t hash);

// A small deterministic generator for scattering things (splitmix64).
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t next();
  float uniform();  // [0, 1)
  float range(float low, float high) { return low + (high - low) * uniform(); }

 private:
  uint64_t state_;
};

// Gradient noise at (x, y) in lattice units, repeating every periodX by
// periodY cells; roughly in [-0.7, 0.7], 0 on the lattice points.
float tileGradientNoise(float x, float y, int periodX, int periodY, uint32_t seed);

// Fractal sum over a texture square: (u, v) in [0, 1) map onto cellsX by
// cellsY cells of the first octave; each further octave doubles the cells and
// multiplies the amplitude by gain. Normalised so the amplitudes add to 1.
float tileFractal(float u, float v, int cellsX, int cellsY, int octaves, float gain, uint32_t seed);

float smoothStep(float edge0, float edge1, float x);
