// Plays every part of the score on its instrument and mixes the parts into
// one stereo track: levels, the kick-driven pumping of the sustained parts,
// a shared reverb and a ping-pong echo.
#pragma once

#include "score.h"
#include "stereo_buffer.h"

StereoBuffer mixTheme(const Score& score);
