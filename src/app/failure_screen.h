// What a viewer sees when the show cannot start: "Bad news!", the reason,
// and the way out, white on black.
#pragma once

#include <string>

namespace ember {
class ResourceList;
}

// Draws and presents one frame; without `resources` (no fonts) it is black.
void drawFailureScreen(ember::ResourceList* resources, const std::string& reason);
