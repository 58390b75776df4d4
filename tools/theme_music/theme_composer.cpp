#include "theme_composer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chord.h"
#include "chord_voicer.h"

namespace {

constexpr size_t noHeldNote = std::numeric_limits<size_t>::max();
constexpr double beatSeconds = 60.0 / beatsPerMinute;

// Seconds at a bar and a beat within it (both counted from 0).
double at(int bar, double beat) { return (bar * 4 + beat) * beatSeconds; }

// One chord name per bar; "Csus4 C" splits the bar in halves.
using Progression = std::vector<std::string_view>;

// A melody: note names ("r" for a rest) with lengths in beats.
using Line = std::vector<std::pair<std::string_view, double>>;

const Progression themeChords = {"Dm", "Bb", "F", "C", "Gm", "Bb", "C", "A"};
const Progression newsBedChords = {"Dm", "Bbmaj7", "F", "C", "Gm7", "Bb", "Csus4 C", "A7sus4 A"};
const Progression lightBedChords = {"Fmaj7", "Dm7", "Bbmaj7", "Csus4 C"};
const Progression bridgeChords = {"Gm", "Eb", "Bb", "F", "Gm", "Eb", "F", "Asus4 A"};
const Progression outroChords = {"Gm", "Bb", "C", "A"};

// The fanfare: a dotted figure that climbs through the progression, in two
// four-bar halves (the outro plays the answer alone).
const Line themeOpening = {
    {"D5", 1.5}, {"A4", 0.5}, {"D5", 0.5}, {"E5", 0.5}, {"F5", 1},   // Dm
    {"D5", 1.5}, {"Bb4", 0.5}, {"F5", 2},                            // Bb
    {"C5", 1.5}, {"A4", 0.5}, {"C5", 0.5}, {"D5", 0.5}, {"F5", 1},   // F
    {"E5", 1.5}, {"C5", 0.5}, {"G5", 2},                             // C
};

const Line themeAnswer = {
    {"G5", 1.5}, {"F5", 0.5}, {"D5", 1}, {"Bb4", 1},                 // Gm
    {"D5", 1.5}, {"F5", 0.5}, {"Bb5", 2},                            // Bb
    {"G5", 1.5}, {"E5", 0.5}, {"C5", 0.5}, {"D5", 0.5}, {"E5", 1},   // C
    {"C#5", 2}, {"A4", 1}, {"E5", 1},                                // A
};

// Long tones over the news bed, with the suspensions resolving in the line.
const Line counterMelody = {
    {"A4", 3}, {"F4", 1}, {"D5", 3}, {"A4", 1}, {"C5", 3}, {"A4", 1}, {"G4", 2}, {"E4", 2},
    {"Bb4", 3}, {"F4", 1}, {"Bb4", 2}, {"D5", 2}, {"F5", 2}, {"E5", 2}, {"D5", 2}, {"C#5", 2},
};

const Line lightBedMelody = {
    {"C5", 1.5}, {"A4", 0.5}, {"E5", 2},                   // Fmaj7
    {"D5", 1.5}, {"C5", 0.5}, {"A4", 2},                   // Dm7
    {"Bb4", 1.5}, {"D5", 0.5}, {"F5", 2},                  // Bbmaj7
    {"F5", 2}, {"E5", 2},                                  // Csus4 C
    {"A4", 1.5}, {"C5", 0.5}, {"F5", 2},                   // Fmaj7
    {"E5", 1.5}, {"D5", 0.5}, {"A4", 2},                   // Dm7
    {"D5", 1}, {"C5", 1}, {"Bb4", 1}, {"A4", 1},           // Bbmaj7
    {"F4", 2}, {"E4", 2},                                  // Csus4 C
};

const Line bridgeMelody = {
    {"G4", 2}, {"Bb4", 2},                  // Gm
    {"G4", 2}, {"Bb4", 1}, {"Eb5", 1},      // Eb
    {"D5", 3}, {"F5", 1},                   // Bb
    {"C5", 2}, {"A4", 2},                   // F
    {"D5", 2}, {"G5", 2},                   // Gm
    {"G5", 2}, {"Bb5", 1}, {"G5", 1},       // Eb
    {"A5", 2}, {"F5", 1}, {"C5", 1},        // F
    {"D5", 2}, {"C#5", 1}, {"E5", 1},       // Asus4 A
};

// The bass lies between A1 and G#2.
int bassPitch(const Chord& chord) { return 33 + ((chord.bass - 33) % 12 + 12) % 12; }

// Stabs get the root once more below the upper voices, between A2 and G#3.
int lowStabPitch(const Chord& chord) { return 45 + ((chord.root - 45) % 12 + 12) % 12; }

// The chords of one bar with their start beat and length in beats.
struct BarChord {
  Chord chord;
  double beat;
  double beats;
};

std::vector<BarChord> chordsOfBar(std::string_view bar) {
  std::vector<std::string_view> names;
  while (!bar.empty()) {
    size_t space = bar.find(' ');
    names.push_back(bar.substr(0, space));
    bar = space == std::string_view::npos ? std::string_view() : bar.substr(space + 1);
  }
  std::vector<BarChord> chords;
  double beats = 4.0 / names.size();
  for (size_t i = 0; i < names.size(); ++i) {
    chords.push_back({parseChord(names[i]), i * beats, beats});
  }
  return chords;
}

class ThemeComposer {
 public:
  Score compose();

 private:
  void intro(int bar);
  void newsBed(int bar);
  void sting(int bar);
  void lightBed(int bar);
  void bridge(int bar);
  void returnToBed(int bar);
  void outro(int bar);

  void add(std::vector<NoteEvent>& track, double start, double length, int pitch, float velocity,
           float pan = 0) {
    track.push_back({start, length, pitch, velocity, pan});
  }

  // Drum patterns over whole bars.
  void kicks(int bar, int bars, float velocity);
  void backbeat(std::vector<NoteEvent>& track, int bar, int bars, float velocity);
  void offbeatHats(int bar, int bars, float velocity);
  void sixteenths(std::vector<NoteEvent>& track, int bar, int bars, float velocity, float pan);
  void snareBuild(int bar, double fromBeat, double step, float from, float to);

  // Harmony, one progression entry per bar from the given bar on.
  void padChords(int bar, const Progression& progression, float velocity);
  void drivingBass(int bar, const Progression& progression, bool octaves);
  void bedBass(int bar, const Progression& progression, bool octaveLift);
  void lightBass(int bar, const Progression& progression);
  void plucks(int bar, const Progression& progression, int notesPerBeat, float velocity);
  void stabRhythm(int bar, const Progression& progression, float velocity);
  void stab(double start, double length, const Chord& chord, float velocity);
  void melody(std::vector<NoteEvent>& track, int bar, const Line& line, float velocity);
  void theme(std::vector<NoteEvent>& track, int bar, float velocity);
  void hit(int bar, const Chord& chord, float velocity, double length);

  Score score_;
  ChordVoicer padVoicer_{4, 53, 74, 16};
  std::vector<size_t> heldPadNotes_;  // indices into the pad part, one per voice
  ChordVoicer stabVoicer_{4, 57, 76, 17};
};

Score ThemeComposer::compose() {
  intro(0);
  newsBed(8);
  sting(40);
  lightBed(41);
  bridge(61);
  returnToBed(69);
  outro(85);
  score_.length = at(89, 0) + 7.0;
  return std::move(score_);
}

// --- Sections ---

void ThemeComposer::intro(int bar) {
  hit(bar, parseChord("Dm"), 1.0f, 1.0);
  theme(score_.lead, bar, 0.95f);
  add(score_.lead, at(bar + 8, 0), 2.0 * beatSeconds, parseNote("D5"), 0.9f);
  for (int i = 1; i < 8; ++i) {
    stabRhythm(bar + i, {themeChords[i]}, i == 4 ? 0.85f : 0.7f);
  }
  padChords(bar, themeChords, 0.8f);
  drivingBass(bar, themeChords, false);
  kicks(bar, 8, 1.0f);
  backbeat(score_.snare, bar + 1, 7, 0.8f);
  sixteenths(score_.closedHat, bar, 8, 0.55f, 0.25f);
  add(score_.crash, at(bar + 4, 0), 0, 0, 0.6f, -0.3f);
  snareBuild(bar + 7, 3.0, 0.25, 0.4f, 0.8f);
  // The intro lands on the first chord of the bed with one more stab.
  stab(at(bar + 7, 3.5), 0.2, parseChord("A"), 0.7f);
  stab(at(bar + 8, 0), 0.9, parseChord("Dm"), 0.75f);
  add(score_.crash, at(bar + 8, 0), 0, 0, 0.45f, 0.3f);
}

void ThemeComposer::newsBed(int bar) {
  for (int cycle = 0; cycle < 4; ++cycle) {
    int first = bar + cycle * 8;
    padChords(first, newsBedChords, 0.7f);
    bedBass(first, newsBedChords, cycle == 2);
    kicks(first, 8, 0.9f);
  }
  // First pass: kick, bass, pad and off-beat hats only.
  offbeatHats(bar, 24, 0.35f);
  // Second pass: the ticking pluck and a soft clap.
  plucks(bar + 8, newsBedChords, 4, 0.3f);
  backbeat(score_.clap, bar + 8, 16, 0.4f);
  // Third pass: the counter-melody on the bell over lighter plucks.
  melody(score_.bell, bar + 16, counterMelody, 0.4f);
  plucks(bar + 16, newsBedChords, 2, 0.25f);
  sixteenths(score_.closedHat, bar + 16, 8, 0.2f, 0.25f);
  // Fourth pass: thinner, a shaker instead of hats, and a small fill.
  sixteenths(score_.shaker, bar + 24, 8, 0.3f, -0.3f);
  offbeatHats(bar + 28, 4, 0.3f);
  backbeat(score_.clap, bar + 28, 4, 0.35f);
  snareBuild(bar + 31, 2.0, 0.25, 0.15f, 0.45f);
}

void ThemeComposer::sting(int bar) {
  const Chord flatSix = parseChord("Bb");
  const Chord dominant = parseChord("C");
  stab(at(bar, 0), 0.18, flatSix, 0.8f);
  stab(at(bar, 0.5), 0.18, flatSix, 0.8f);
  stab(at(bar, 1.5), 1.1, dominant, 0.9f);
  add(score_.lead, at(bar, 0), 0.18, parseNote("F5"), 0.8f);
  add(score_.lead, at(bar, 0.5), 0.18, parseNote("F5"), 0.8f);
  add(score_.lead, at(bar, 1.5), 1.1, parseNote("G5"), 0.85f);
  for (double beat : {0.0, 0.5}) {
    add(score_.kick, at(bar, beat), 0, 0, 0.9f);
    add(score_.bass, at(bar, beat), 0.18, bassPitch(flatSix), 0.9f);
  }
  add(score_.kick, at(bar, 1.5), 0, 0, 1.0f);
  add(score_.bass, at(bar, 1.5), 1.0, bassPitch(dominant), 0.9f);
  add(score_.timpani, at(bar, 1.5), 0, bassPitch(dominant), 0.8f);
  add(score_.crash, at(bar, 1.5), 0, 0, 0.5f, -0.2f);
  // A quiet swell on the dominant carries into the light bed.
  for (int pitch : padVoicer_.voice(dominant)) {
    add(score_.pad, at(bar, 2), 2 * beatSeconds, pitch, 0.45f, pitch % 2 ? -0.4f : 0.4f);
  }
}

void ThemeComposer::lightBed(int bar) {
  for (int cycle = 0; cycle < 5; ++cycle) {
    int first = bar + cycle * 4;
    padChords(first, lightBedChords, 0.55f);
    lightBass(first, lightBedChords);
    plucks(first, lightBedChords, 2, 0.4f);
  }
  kicks(bar, 20, 0.75f);
  // The bell tune over the middle; shaker with it.
  melody(score_.bell, bar + 4, lightBedMelody, 0.42f);
  sixteenths(score_.shaker, bar + 4, 8, 0.28f, -0.3f);
  // The last four bars lift towards the bridge.
  offbeatHats(bar + 16, 4, 0.3f);
  backbeat(score_.clap, bar + 16, 4, 0.35f);
  snareBuild(bar + 19, 0.0, 0.5, 0.2f, 0.55f);
}

void ThemeComposer::bridge(int bar) {
  add(score_.crash, at(bar, 0), 0, 0, 0.5f, 0.3f);
  padChords(bar, bridgeChords, 0.9f);
  drivingBass(bar, bridgeChords, true);
  kicks(bar, 8, 0.95f);
  sixteenths(score_.closedHat, bar, 8, 0.45f, 0.25f);
  melody(score_.lead, bar, bridgeMelody, 0.6f);
  for (int i = 0; i < 8; ++i) {
    for (const BarChord& part : chordsOfBar(bridgeChords[i])) {
      stab(at(bar + i, part.beat), 0.35, part.chord, 0.45f + 0.05f * i);
    }
  }
  backbeat(score_.snare, bar, 4, 0.6f);
  snareBuild(bar + 4, 0.0, 1.0, 0.45f, 0.6f);
  snareBuild(bar + 5, 0.0, 1.0, 0.5f, 0.65f);
  snareBuild(bar + 6, 0.0, 0.5, 0.55f, 0.75f);
  snareBuild(bar + 7, 0.0, 0.25, 0.6f, 1.0f);
  add(score_.riser, at(bar + 4, 0), 16 * beatSeconds, 0, 0.7f);
}

void ThemeComposer::returnToBed(int bar) {
  hit(bar, parseChord("Dm"), 0.8f, 0.8);
  // First the theme itself, gently, on the bell.
  padChords(bar, themeChords, 0.7f);
  bedBass(bar, themeChords, false);
  theme(score_.bell, bar, 0.45f);
  kicks(bar, 16, 0.9f);
  offbeatHats(bar, 16, 0.35f);
  backbeat(score_.clap, bar, 8, 0.35f);
  // Then the news bed once more, ticking.
  padChords(bar + 8, newsBedChords, 0.7f);
  bedBass(bar + 8, newsBedChords, true);
  plucks(bar + 8, newsBedChords, 4, 0.3f);
  sixteenths(score_.shaker, bar + 8, 8, 0.25f, -0.3f);
  add(score_.riser, at(bar + 14, 0), 8 * beatSeconds, 0, 0.5f);
  snareBuild(bar + 15, 2.0, 0.25, 0.3f, 0.8f);
}

void ThemeComposer::outro(int bar) {
  add(score_.crash, at(bar, 0), 0, 0, 0.6f, -0.3f);
  melody(score_.lead, bar, themeAnswer, 1.0f);
  for (int i = 0; i < 4; ++i) stabRhythm(bar + i, {outroChords[i]}, 0.8f);
  padChords(bar, outroChords, 0.85f);
  drivingBass(bar, outroChords, false);
  kicks(bar, 4, 1.0f);
  backbeat(score_.snare, bar, 4, 0.85f);
  sixteenths(score_.closedHat, bar, 4, 0.55f, 0.25f);
  snareBuild(bar + 3, 2.0, 0.25, 0.5f, 1.0f);

  // The final hit rings out on D minor with the melody on the tonic.
  const Chord tonic = parseChord("Dm");
  hit(bar + 4, tonic, 1.0f, 3.5);
  add(score_.kick, at(bar + 4, 0), 0, 0, 1.0f);
  add(score_.lead, at(bar + 4, 0), 3.5, parseNote("D5"), 1.0f);
  add(score_.lead, at(bar + 4, 0), 3.5, parseNote("A4"), 0.7f);
  add(score_.bass, at(bar + 4, 0), 2.5, bassPitch(tonic), 1.0f);
  for (int pitch : padVoicer_.voice(tonic)) {
    add(score_.pad, at(bar + 4, 0), 3.5, pitch, 0.8f, pitch % 2 ? -0.4f : 0.4f);
  }
}

// --- Building blocks ---

void ThemeComposer::kicks(int bar, int bars, float velocity) {
  for (int beat = 0; beat < bars * 4; ++beat) {
    // The downbeat of a bar is a touch stronger.
    add(score_.kick, at(bar, beat), 0, 0, beat % 4 == 0 ? velocity : velocity * 0.92f);
  }
}

void ThemeComposer::backbeat(std::vector<NoteEvent>& track, int bar, int bars, float velocity) {
  for (int i = 0; i < bars; ++i) {
    add(track, at(bar + i, 1), 0, 0, velocity, 0.1f);
    add(track, at(bar + i, 3), 0, 0, velocity, 0.1f);
  }
}

void ThemeComposer::offbeatHats(int bar, int bars, float velocity) {
  for (int beat = 0; beat < bars * 4; ++beat) {
    add(score_.closedHat, at(bar, beat + 0.5), 0, 0, velocity, 0.25f);
  }
}

void ThemeComposer::sixteenths(std::vector<NoteEvent>& track, int bar, int bars, float velocity,
                               float pan) {
  constexpr float accents[4] = {0.8f, 0.45f, 1.0f, 0.5f};
  for (int step = 0; step < bars * 16; ++step) {
    add(track, at(bar, step * 0.25), 0, 0, velocity * accents[step % 4], pan);
  }
}

// Snare hits from a beat to the end of the bar, getting louder. Where the
// backbeat already has a hit, it takes the build's velocity instead of
// being doubled.
void ThemeComposer::snareBuild(int bar, double fromBeat, double step, float from, float to) {
  int count = static_cast<int>((4.0 - fromBeat) / step + 0.5);
  for (int i = 0; i < count; ++i) {
    float velocity = from + (to - from) * (count > 1 ? static_cast<float>(i) / (count - 1) : 1.0f);
    double start = at(bar, fromBeat + i * step);
    auto existing = std::find_if(score_.snare.begin(), score_.snare.end(),
                                 [start](const NoteEvent& note) { return std::abs(note.start - start) < 1e-6; });
    if (existing != score_.snare.end()) {
      existing->velocity = std::max(existing->velocity, velocity);
    } else {
      add(score_.snare, start, 0, 0, velocity, -0.1f);
    }
  }
}

void ThemeComposer::padChords(int bar, const Progression& progression, float velocity) {
  constexpr float pans[4] = {-0.5f, 0.2f, -0.2f, 0.5f};
  for (size_t i = 0; i < progression.size(); ++i) {
    for (const BarChord& part : chordsOfBar(progression[i])) {
      std::vector<int> pitches = padVoicer_.voice(part.chord);
      double start = at(bar + static_cast<int>(i), part.beat);
      double length = part.beats * beatSeconds;
      heldPadNotes_.resize(pitches.size(), noHeldNote);
      for (size_t v = 0; v < pitches.size(); ++v) {
        // A voice that stays on its note across the change is held over
        // instead of struck again.
        if (heldPadNotes_[v] < score_.pad.size()) {
          NoteEvent& held = score_.pad[heldPadNotes_[v]];
          if (held.pitch == pitches[v] && std::abs(held.start + held.length - start) < 1e-6) {
            held.length += length;
            continue;
          }
        }
        heldPadNotes_[v] = score_.pad.size();
        add(score_.pad, start, length, pitches[v], velocity, pans[v % 4]);
      }
    }
  }
}

// Eighth notes on the root; the optional octave jumps make it drive harder.
void ThemeComposer::drivingBass(int bar, const Progression& progression, bool octaves) {
  for (size_t i = 0; i < progression.size(); ++i) {
    for (const BarChord& part : chordsOfBar(progression[i])) {
      int root = bassPitch(part.chord);
      for (double beat = 0; beat < part.beats; beat += 0.5) {
        bool onBeat = beat == static_cast<int>(beat);
        int pitch = octaves && !onBeat ? root + 12 : root;
        add(score_.bass, at(bar + static_cast<int>(i), part.beat + beat), 0.2, pitch,
            onBeat ? 1.0f : 0.75f);
      }
    }
  }
}

// The bed's bass: strong short notes on the beat, ghosted off-beats, and a
// step into the next chord at the end of each bar.
void ThemeComposer::bedBass(int bar, const Progression& progression, bool octaveLift) {
  for (size_t i = 0; i < progression.size(); ++i) {
    int barIndex = bar + static_cast<int>(i);
    int root = bassPitch(chordsOfBar(progression[i]).front().chord);
    int next = bassPitch(chordsOfBar(progression[(i + 1) % progression.size()]).front().chord);
    for (int eighth = 0; eighth < 8; ++eighth) {
      double beat = eighth * 0.5;
      if (eighth % 2 == 0) {
        add(score_.bass, at(barIndex, beat), 0.22, root, 0.95f);
      } else if (eighth == 7 && next != root) {
        add(score_.bass, at(barIndex, beat), 0.15, next > root ? next - 2 : next + 1, 0.6f);
      } else {
        bool lift = octaveLift && eighth == 5;
        add(score_.bass, at(barIndex, beat), 0.12, lift ? root + 12 : root, lift ? 0.65f : 0.5f);
      }
    }
  }
}

// Quarter notes, root and fifth, for the lighter bed.
void ThemeComposer::lightBass(int bar, const Progression& progression) {
  for (size_t i = 0; i < progression.size(); ++i) {
    int barIndex = bar + static_cast<int>(i);
    const Chord chord = chordsOfBar(progression[i]).front().chord;
    int root = bassPitch(chord);
    int fifth = root + 7;
    add(score_.bass, at(barIndex, 0), 0.35, root, 0.9f);
    add(score_.bass, at(barIndex, 1), 0.2, root, 0.6f);
    add(score_.bass, at(barIndex, 2), 0.3, fifth, 0.75f);
    add(score_.bass, at(barIndex, 3), 0.2, root, 0.6f);
  }
}

// Arpeggios over the pad's own voicing, an octave up, accented on the beat.
void ThemeComposer::plucks(int bar, const Progression& progression, int notesPerBeat,
                           float velocity) {
  constexpr int pattern[8] = {0, 1, 2, 3, 2, 1, 3, 2};
  ChordVoicer arpeggio(4, 53, 74, 16);
  const double step = 1.0 / notesPerBeat;
  int index = 0;
  for (size_t i = 0; i < progression.size(); ++i) {
    for (const BarChord& part : chordsOfBar(progression[i])) {
      std::vector<int> pitches = arpeggio.voice(part.chord);
      for (double beat = 0; beat < part.beats - 1e-9; beat += step, ++index) {
        bool onBeat = beat == static_cast<int>(beat);
        add(score_.pluck, at(bar + static_cast<int>(i), part.beat + beat), step * beatSeconds * 0.8,
            pitches[pattern[index % 8]] + 12, onBeat ? velocity : velocity * 0.7f,
            index % 2 ? 0.35f : -0.15f);
      }
    }
  }
}

// The 3-3-2 figure of news stabs: on the beat, after one and a half, on
// beat four.
void ThemeComposer::stabRhythm(int bar, const Progression& progression, float velocity) {
  const Chord chord = chordsOfBar(progression.front()).front().chord;
  stab(at(bar, 0), 0.22, chord, velocity);
  stab(at(bar, 1.5), 0.22, chord, velocity * 0.85f);
  stab(at(bar, 3), 0.4, chord, velocity * 0.9f);
}

void ThemeComposer::stab(double start, double length, const Chord& chord, float velocity) {
  constexpr float pans[4] = {-0.4f, 0.3f, -0.2f, 0.4f};
  std::vector<int> pitches = stabVoicer_.voice(chord);
  for (size_t v = 0; v < pitches.size(); ++v) {
    add(score_.stab, start, length, pitches[v], velocity, pans[v % 4]);
  }
  add(score_.stab, start, length, lowStabPitch(chord), velocity * 0.8f);
}

void ThemeComposer::melody(std::vector<NoteEvent>& track, int bar, const Line& line, float velocity) {
  double beat = 0;
  for (const auto& [name, beats] : line) {
    if (name != "r") add(track, at(bar, beat), beats * beatSeconds * 0.92, parseNote(name), velocity);
    beat += beats;
  }
}

void ThemeComposer::theme(std::vector<NoteEvent>& track, int bar, float velocity) {
  melody(track, bar, themeOpening, velocity);
  melody(track, bar + 4, themeAnswer, velocity);
}

// A hit: a full stab on the chord, the timpani on its root and a crash.
void ThemeComposer::hit(int bar, const Chord& chord, float velocity, double length) {
  stab(at(bar, 0), length, chord, velocity);
  add(score_.timpani, at(bar, 0), 0, bassPitch(chord), velocity);
  add(score_.crash, at(bar, 0), 0, 0, 0.8f * velocity, 0.2f);
}

}  // namespace

Score composeTheme() { return ThemeComposer().compose(); }
