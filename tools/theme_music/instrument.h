// Something that turns notes of the score into sound. Every note renders on
// its own into the buffer (adding to what is there), so the order of the
// notes does not change the result.
#pragma once

#include <cstdint>
#include <vector>

#include "note_event.h"
#include "stereo_buffer.h"

class Instrument {
 public:
  virtual ~Instrument() = default;

  virtual void play(const NoteEvent& note, StereoBuffer& out) const = 0;

  void playAll(const std::vector<NoteEvent>& notes, StereoBuffer& out) const {
    for (const NoteEvent& note : notes) play(note, out);
  }
};

// A noise seed that depends only on where a note starts and which
// instrument plays it, so that the piece renders identically every time.
inline uint32_t noteSeed(size_t startFrame, uint32_t salt) {
  uint32_t h = static_cast<uint32_t>(startFrame) * 2654435761u ^ salt;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h;
}
