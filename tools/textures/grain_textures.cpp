/*
 * Builds three square, tileable pictures from the noise helpers: grain with an independent fractal
 * noise in each colour channel, a permutation square, and grey clouds with per-pixel speckle.
 * fractalPlane samples tileFractal at pixel centres, and normalise then rescales each plane to
 * mean 0.5 and deviation 0.17 before it reaches the image. Values that land outside 0..1 are left
 * for the image writers to clamp. makePermutationTexture draws its three permutations in turn from
 * one Random, so the order of the channels fixes the output.
 */
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

#include "textures.h"
#include "tile_noise.h"

namespace {

// Shifts and scales values to mean 0.5 and the given standard deviation, so
// each noise uses the same share of the byte range whatever its octaves.
void normalise(std::vector<float>& values, float deviation) {
  double mean = std::accumulate(values.begin(), values.end(), 0.0) / values.size();
  double squares = 0;
  for (float value : values) squares += (value - mean) * (value - mean);
  // Population deviation: if the values spread with deviation 0.085, scale is 2 and the result
  // spreads with 0.17.
  double scale = deviation / std::sqrt(squares / values.size());
  for (float& value : values) value = static_cast<float>(0.5 + (value - mean) * scale);
}

// A tileable fractal noise over a square picture, normalised.
std::vector<float> fractalPlane(int size, int cells, int octaves, float gain, uint32_t seed) {
  std::vector<float> values(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      values[static_cast<size_t>(y) * size + x] =
          tileFractal((x + 0.5f) / size, (y + 0.5f) / size, cells, cells, octaves, gain, seed);
  normalise(values, 0.17f);
  return values;
}

std::vector<int> shuffledRange(int size, Random& random) {
  std::vector<int> values(size);
  std::iota(values.begin(), values.end(), 0);
  // Fisher-Yates shuffle: each slot i swaps with a position drawn from 0..i, so the result is a
  // permutation of 0..size-1.
  for (int i = size - 1; i > 0; --i) std::swap(values[i], values[random.next() % (i + 1)]);
  return values;
}

}  // namespace

Image makeGrainNoise(int size) {
  // From cells of 32 pixels down to single pixels.
  int cells = size / 32;
  // With size 256, cells is 8, and six octaves go through 8, 16, 32, 64, 128 and 256 cells.
  std::vector<float> red = fractalPlane(size, cells, 6, 0.6f, 41);
  std::vector<float> green = fractalPlane(size, cells, 6, 0.6f, 42);
  std::vector<float> blue = fractalPlane(size, cells, 6, 0.6f, 43);
  Image image(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      size_t i = static_cast<size_t>(y) * size + x;
      image.at(x, y) = {red[i], green[i], blue[i], 1};
    }
  return image;
}

Image makePermutationTexture(int size) {
  Random random(0x5EED);
  std::vector<int> channels[3];
  for (auto& channel : channels) channel = shuffledRange(size, random);
  // With size 256 the scale is 1/255, so the writer's rounding to bytes gives back each index
  // exactly.
  const float scale = 1.0f / (size - 1);
  Image image(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float value[3];
      for (int c = 0; c < 3; ++c) {
        const std::vector<int>& p = channels[c];
        // x + p[y] is at most 2 * size - 2, so one modulo wraps it; row y is the permutation
        // shifted by p[y].
        value[c] = p[(x + p[y]) % size] * scale;
      }
      image.at(x, y) = {value[0], value[1], value[2], 1};
    }
  return image;
}

Image makeLoadingNoise(int size) {
  std::vector<float> clouds = fractalPlane(size, 4, 6, 0.55f, 51);
  Image image(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Speckle lies in [-0.5, 0.5); after scaling by 0.22 it moves the clouds by less than 0.11
      // either way.
      float speckle = unitFloat(hashPoint(x, y, 52)) - 0.5f;
      float value = clouds[static_cast<size_t>(y) * size + x] + 0.22f * speckle;
      image.at(x, y) = {value, value, value, 1};
    }
  return image;
}
