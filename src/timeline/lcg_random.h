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
