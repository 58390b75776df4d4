// The studio's own colours (ARGB): the canvas's warm paper is the ground,
// one ink for lines and the darkest darks, a few accents. The people and
// the set mix their other colours from muted tones of these.
#pragma once

#include <cstdint>

namespace palette {

constexpr uint32_t ink = 0xFF1E2230;       // near-black blue
constexpr uint32_t brickRed = 0xFFA63A2E;  // the show's accent: logo, tags, bands
constexpr uint32_t cream = 0xFFF5EEDF;     // lettering on red and on dark

}  // namespace palette
