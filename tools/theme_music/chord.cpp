/*
 * Parses chord and note names. A letter with an optional sharp or flat is read from the front of a
 * string view. The remainder is then matched either against a fixed table of chord suffixes or
 * against a single octave digit.
 */
#include "chord.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// Reads a letter and an optional accidental from the front of the text;
// the result is not wrapped, so "Cb" is -1 and "B#" is 12.
int takeSemitone(std::string_view& text) {
  // Semitones above C for the letters A to G, indexed by the letter minus 'A'.
  constexpr std::array<int, 7> letters = {9, 11, 0, 2, 4, 5, 7};  // A..G
  if (text.empty() || text[0] < 'A' || text[0] > 'G') {
    throw std::invalid_argument("not a note letter: " + std::string(text));
  }
  int pitchClass = letters[text[0] - 'A'];
  text.remove_prefix(1);
  if (!text.empty() && (text[0] == '#' || text[0] == 'b')) {
    pitchClass += text[0] == '#' ? 1 : -1;
    text.remove_prefix(1);
  }
  return pitchClass;
}

int takePitchClass(std::string_view& text) { return (takeSemitone(text) + 12) % 12; }

}  // namespace

Chord parseChord(std::string_view name) {
  const std::string fullName(name);
  Chord chord;
  // This call consumes the root from name, leaving the quality plus any slash bass. For "Bbmaj7/D"
  // that gives root 10, quality "maj7" and bass 2.
  chord.root = takePitchClass(name);
  chord.bass = chord.root;
  size_t slash = name.find('/');
  std::string_view quality = name.substr(0, slash);
  if (slash != std::string_view::npos) {
    std::string_view bass = name.substr(slash + 1);
    chord.bass = takePitchClass(bass);
  }
  static const std::array<std::pair<std::string_view, std::vector<int>>, 10> qualities = {{
      {"", {0, 4, 7}},
      {"m", {0, 3, 7}},
      {"7", {0, 4, 7, 10}},
      {"maj7", {0, 4, 7, 11}},
      {"m7", {0, 3, 7, 10}},
      {"sus4", {0, 5, 7}},
      {"sus2", {0, 2, 7}},
      {"7sus4", {0, 5, 7, 10}},
      {"add9", {0, 4, 7, 14}},
      {"madd9", {0, 3, 7, 14}},
  }};
  for (const auto& [suffix, intervals] : qualities) {
    // The quality must match a suffix exactly, so an unlisted spelling such as "min" falls through
    // to the throw.
    if (suffix == quality) {
      chord.intervals = intervals;
      return chord;
    }
  }
  throw std::invalid_argument("unknown chord: " + fullName);
}

int parseNote(std::string_view name) {
  const std::string fullName(name);
  int semitone = takeSemitone(name);
  if (name.size() != 1 || name[0] < '0' || name[0] > '8') {
    throw std::invalid_argument("bad note: " + fullName);
  }
  // The octave digit d gives 12·(d+1) plus the semitone, so "C4" is 60. Because the semitone is
  // not wrapped, "B#3" gives 12 + 48 = 60 as well.
  return 12 * (name[0] - '0' + 1) + semitone;
}
