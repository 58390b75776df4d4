// The low half of a hit: a timpani-like membrane (a fundamental that settles
// from slightly sharp, with inharmonic overtones) over a short low thump.
#pragma once

#include "instrument.h"

class TimpaniHit : public Instrument {
 public:
  void play(const NoteEvent& note, StereoBuffer& out) const override;
};
