// A build-up sweep: noise through a band-pass that climbs from low to high
// over the note's length while it swells, ending at the downbeat.
#pragma once

#include "instrument.h"

class NoiseRiser : public Instrument {
 public:
  void play(const NoteEvent& note, StereoBuffer& out) const override;
};
