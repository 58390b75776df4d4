// 16-bit PCM WAV output, for listening to and checking renders with other
// tools. Throws std::runtime_error when the file cannot be written.
#pragma once

#include <string>

#include "stereo_buffer.h"

void writeWav(const std::string& path, const StereoBuffer& audio);
