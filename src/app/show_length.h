// How long the show will play, roughly, before it plays: parts with a length
// last that long; a part without one lasts as long as its speech, reckoned
// from the words it says.
#pragma once

#include <cstdint>

class PartManager;

int64_t estimateShowLength(PartManager& parts);
