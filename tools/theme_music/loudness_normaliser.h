// Brings a mix to a target integrated loudness: one gain for the whole
// piece, with a true-peak limiter catching what would then go over the
// ceiling. The gain is corrected until the limited result meets the target.
#pragma once

#include "stereo_buffer.h"

struct NormalisationReport {
  double gainDb = 0;          // the overall gain applied before limiting
  double loudness = 0;        // LUFS, after limiting
  double truePeak = 0;        // dBTP, after limiting
  double deepestLimitDb = 0;  // the largest gain reduction of the limiter
  double limitedShare = 0;    // share of the piece limited by more than 1 dB
};

NormalisationReport normaliseLoudness(StereoBuffer& mix, double targetLufs, double ceilingDbtp);
