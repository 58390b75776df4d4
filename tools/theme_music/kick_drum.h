// Synthesised bass drum: a sine whose pitch falls quickly from about 400 Hz
// to 48 Hz, softly saturated, with a falling knock in the low mids and a
// short filtered-noise click.
#pragma once

#include "instrument.h"

class KickDrum : public Instrument {
 public:
  void play(const NoteEvent& note, StereoBuffer& out) const override;
};
