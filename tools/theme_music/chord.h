// Chords and notes written the way a musician writes them ("Dm", "Bbmaj7",
// "Csus4", "A7", "C/E"; "D5", "F#4"), turned into pitch classes and MIDI
// note numbers.
#pragma once

#include <string_view>
#include <vector>

struct Chord {
  int root = 0;                 // pitch class, 0 = C
  int bass = 0;                 // pitch class of the lowest note
  std::vector<int> intervals;   // semitones above the root, the root (0) first
};

// Throws std::invalid_argument for names it does not know.
Chord parseChord(std::string_view name);

// "C4" is 60 (middle C); throws std::invalid_argument for bad names.
int parseNote(std::string_view name);
