// Writes the show's theme, a television news theme of about three minutes
// in D minor at 120 beats per minute:
//   intro (8 bars)        the main hit, the fanfare melody over stabs
//   news bed (32 bars)    kick, bass and pad under the anchor's voice,
//                         a ticking pluck and a counter-melody added in turn
//   sting (1 bar)         stabs that lead into the relative major
//   light bed (20 bars)   F major, mallets and a bell tune, softer drums
//   bridge (8 bars)       rising harmony, snare build and a noise riser
//   return (16 bars)      a hit, then the bed with the theme on a bell
//   outro (5 bars)        the end of the fanfare and the final hit
#pragma once

#include "score.h"

constexpr double beatsPerMinute = 120.0;

Score composeTheme();
