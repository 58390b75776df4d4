// The composed theme: one list of notes per instrument part.
#pragma once

#include <vector>

#include "note_event.h"

struct Score {
  double length = 0;  // seconds, including the final ring-out

  // Drums.
  std::vector<NoteEvent> kick;
  std::vector<NoteEvent> snare;        // bright, for intro, builds and outro
  std::vector<NoteEvent> clap;         // dark, under speech
  std::vector<NoteEvent> closedHat;
  std::vector<NoteEvent> shaker;
  std::vector<NoteEvent> crash;
  std::vector<NoteEvent> timpani;
  std::vector<NoteEvent> riser;

  // Pitched parts.
  std::vector<NoteEvent> bass;
  std::vector<NoteEvent> pad;
  std::vector<NoteEvent> stab;
  std::vector<NoteEvent> lead;
  std::vector<NoteEvent> pluck;
  std::vector<NoteEvent> bell;
};
