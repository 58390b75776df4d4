// One note of the score: what an instrument is asked to play.
#pragma once

#include <cmath>

struct NoteEvent {
  double start = 0;     // seconds from the beginning of the piece
  double length = 0;    // seconds the key is held; the release follows
  int pitch = 0;        // MIDI note number (60 is middle C)
  float velocity = 1;   // 0..1
  float pan = 0;        // -1 left .. 1 right
};

inline double pitchToHz(double pitch) { return 440.0 * std::pow(2.0, (pitch - 69.0) / 12.0); }

// Equal-power pan gains.
inline void panGains(float pan, float& left, float& right) {
  double angle = (pan + 1.0) * 0.25 * 3.14159265358979;
  left = static_cast<float>(std::cos(angle) * 1.41421356);
  right = static_cast<float>(std::sin(angle) * 1.41421356);
}
