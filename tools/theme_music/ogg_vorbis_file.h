// Ogg Vorbis files: writing the rendered theme (variable bit rate at a
// quality setting) and reading a file back for measuring and plotting.
// Failures throw std::runtime_error naming the file.
#pragma once

#include <string>

#include "stereo_buffer.h"

// The stream serial number is fixed, so the same samples give the same
// file byte for byte.
void writeOggVorbis(const std::string& path, const StereoBuffer& audio, float quality,
                    const std::string& title);

// The file's audio at its own rate, which must be the theme's; mono files
// come back with both channels equal.
StereoBuffer readOggVorbis(const std::string& path);
