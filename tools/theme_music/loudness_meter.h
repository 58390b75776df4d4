// Loudness and peak measures for broadcast levels: integrated loudness after
// ITU-R BS.1770 (K-weighting, 400 ms blocks overlapping by 75 %, absolute
// gate at -70 LUFS and relative gate 10 LU below), and the true peak from
// four-times oversampling.
#pragma once

#include <cmath>
#include <vector>

#include "stereo_buffer.h"

// Integrated loudness of a stereo signal in LUFS; -70 or lower for silence.
double integratedLoudness(const StereoBuffer& signal);

// For every frame, the largest magnitude of either channel at the sample and
// at the three points oversampled between it and the next sample.
std::vector<float> truePeakEnvelope(const StereoBuffer& signal);

// The true peak in dBTP (relative to full scale).
double truePeakDb(const StereoBuffer& signal);

inline double gainToDb(double gain) { return 20.0 * std::log10(gain); }
inline double dbToGain(double db) { return std::pow(10.0, db / 20.0); }
