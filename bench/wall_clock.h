// Wall-clock timing for the benchmark programs.
#pragma once

#include <chrono>

inline double wallMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Mean milliseconds of `frame` over `count` runs.
template <typename Frame>
double meanMs(int count, Frame&& frame) {
  const double start = wallMs();
  for (int i = 0; i < count; ++i) frame();
  return (wallMs() - start) / count;
}
