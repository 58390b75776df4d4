// The one random rule of the show: a 32-bit linear congruential step. Each
// user keeps its own state, so sequences are reproducible per user.
#pragma once

#include <cstdint>

// Advances `state` and returns 15 bits, 0..32767.
inline int nextRandomBits(uint32_t& state) {
  state = state * 22695477u + 1u;
  return static_cast<int>((state >> 16) & 0x7FFFu);
}

// Advances `state` and returns a value in 0..1.
inline float nextRandom(uint32_t& state) {
  return static_cast<float>(nextRandomBits(state)) / 32767.0f;
}

// A whole number from a to b, both included (in either order): each bound
// comes half as often as a number between them. Advances `state` once.
inline int randomInRange(int a, int b, uint32_t& state) {
  const float x = nextRandom(state);
  const int low = b < a ? b : a;
  const int span = b < a ? a - b : b - a;
  return low + static_cast<int>(x * static_cast<float>(span) + 0.5f);
}
