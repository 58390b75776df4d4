// The audio of the show: the sound system with its mixer and output, the
// spectrum of the playing music, and the sound layer.
#pragma once

#include "audio/channel.h"
#include "audio/current_spectrum.h"
#include "audio/sound_fx.h"
#include "audio/sound_layer.h"
#include "audio/sound_system.h"
#include "audio/spectrum_analyser.h"
