#include "chord_voicer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

ChordVoicer::ChordVoicer(int voices, int lowest, int highest, int maxSpan)
    : voices_(voices), lowest_(lowest), highest_(highest), maxSpan_(maxSpan) {}

// The pitch classes to sound: with too few voices the fifth goes first (it
// adds least colour); with too many, chord tones are doubled, the root by
// preference, starting at the given tone.
std::vector<int> ChordVoicer::tonesFor(const Chord& chord, size_t firstDoubled) const {
  std::vector<int> intervals = chord.intervals;
  while (static_cast<int>(intervals.size()) > voices_) {
    auto fifth = std::find(intervals.begin(), intervals.end(), 7);
    intervals.erase(fifth != intervals.end() ? fifth : intervals.end() - 1);
  }
  const size_t chordTones = intervals.size();
  for (size_t doubling = firstDoubled; static_cast<int>(intervals.size()) < voices_; ++doubling) {
    intervals.push_back(intervals[doubling % chordTones]);
  }
  std::vector<int> tones;
  for (int interval : intervals) tones.push_back((chord.root + interval) % 12);
  return tones;
}

// Total movement from the previous chord; the first chord is placed around
// the middle of the range instead. Wide gaps between neighbours cost a
// little, so that voicings stay compact.
double ChordVoicer::cost(const std::vector<int>& candidate) const {
  double total = 0;
  if (previous_.empty()) {
    double middle = (lowest_ + highest_) * 0.5;
    for (int pitch : candidate) total += std::abs(pitch - middle);
  } else {
    for (size_t i = 0; i < candidate.size(); ++i) total += std::abs(candidate[i] - previous_[i]);
  }
  for (size_t i = 1; i < candidate.size(); ++i) {
    total += 0.1 * std::max(0, candidate[i] - candidate[i - 1] - 7);
  }
  return total;
}

std::vector<int> ChordVoicer::voice(const Chord& chord) {
  // Doubling the root is best, the fifth next, anything else last; but a
  // smoother line may be worth a less usual doubling, and when the range
  // holds the root only once it must be another tone.
  std::vector<int> best;
  double bestCost = std::numeric_limits<double>::max();
  for (size_t firstDoubled = 0; firstDoubled < chord.intervals.size(); ++firstDoubled) {
    int doubled = chord.intervals[firstDoubled];
    double penalty = doubled == 0 ? 0.0 : doubled == 7 ? 1.5 : 3.0;
    std::vector<int> candidate = closestVoicing(tonesFor(chord, firstDoubled));
    if (candidate.empty()) continue;
    double candidateCost = cost(candidate) + penalty;
    if (candidateCost < bestCost) {
      bestCost = candidateCost;
      best = candidate;
    }
  }
  if (best.empty()) throw std::logic_error("chord does not fit the voicing range");
  previous_ = best;
  return best;
}

std::vector<int> ChordVoicer::closestVoicing(const std::vector<int>& tones) const {
  std::vector<int> best;
  double bestCost = std::numeric_limits<double>::max();
  std::vector<int> candidate(tones.size());
  // Try every octave placement of every tone (a handful per tone).
  const int octaves = (highest_ - lowest_) / 12 + 2;
  int combinations = 1;
  for (size_t i = 0; i < tones.size(); ++i) combinations *= octaves;
  for (int code = 0; code < combinations; ++code) {
    bool inRange = true;
    int rest = code;
    for (size_t i = 0; i < tones.size(); ++i) {
      int octave = rest % octaves;
      rest /= octaves;
      int pitch = lowest_ + ((tones[i] - lowest_) % 12 + 12) % 12 + 12 * octave;
      candidate[i] = pitch;
      inRange = inRange && pitch <= highest_;
    }
    if (!inRange) continue;
    std::vector<int> sorted = candidate;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) continue;
    if (sorted.back() - sorted.front() > maxSpan_) continue;
    double candidateCost = cost(sorted);
    if (candidateCost < bestCost) {
      bestCost = candidateCost;
      best = sorted;
    }
  }
  return best;
}
