// The studio's camera files, by index, as the running order names them.
#pragma once

#include <string>

// The anchor's next close-up: the one drawn, unless it is the last one
// again (then the next of the first four).
int nextAnchorCamera(int drawn, int last);

// The camera file of a camera index: 0-4 the anchor's close-ups, 5 the
// super close-up, 6-9 the commentator's close-ups, 10 the pan to the
// commentator; empty for any other index.
std::string cameraFile(int index);
