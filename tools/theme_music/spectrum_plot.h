// A picture of how the lowest spectrum bands of a track move over its whole
// length, 30 analysis frames per second as the show samples them: rows of
// 30 seconds, each a heat map of bands 0-15 (band 0 at the bottom) over a
// graph of bands 0 and 1, so that their pulse on the beat can be seen.
#pragma once

#include <string>

#include "stereo_buffer.h"

void writeSpectrumPlot(const StereoBuffer& audio, const std::string& title, const std::string& path);
