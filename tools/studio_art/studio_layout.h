// Where things stand in the studio, in scene units: the floor is y = 0 (the
// studio's desk ring and its ring of arcs lie there, radius 1 round the
// origin), the camera looks along +z, x runs to its right. The people sit
// at a low desk along the far side of the ring, the news wall (headline and
// picture board) stands to the anchor's left, the backdrop curves behind
// them all.
#pragma once

#include <glm/vec3.hpp>

namespace layout {

constexpr float deskTopY = 0.5f;

// Where each person sits: person space's origin (on the desk top, under the
// middle of the body) and the turn towards the middle of the set.
constexpr glm::vec3 anchorSeat{-0.6f, deskTopY, 1.0f};
constexpr float anchorTurnDegrees = -12.0f;
constexpr glm::vec3 commentatorSeat{0.62f, deskTopY, 1.0f};
constexpr float commentatorTurnDegrees = 14.0f;

// The backdrop: a wall bowing towards the camera at its ends.
constexpr float backdropCentreZ = 2.6f;
inline float backdropZ(float x) { return backdropCentreZ - 0.05f * x * x; }

// The news wall beside the anchor, turned to face the anchor's close-ups:
// the headline's banner with the picture board below it. Its pieces are
// drawn about the headline's pen (the top left of the first letter), which
// the wall's placement puts here.
constexpr glm::vec3 newsWallAt{-1.8f, 1.6f, 1.55f};
constexpr float newsWallTurnDegrees = -20.0f;
constexpr float headlineScale = 1.0f;  // on top of the studio's own 1.8
// In the wall's own space.
constexpr glm::vec3 boardCentre{0.5f, -0.74f, -0.06f};
constexpr float boardHalfWidth = 0.46f;
constexpr float boardHalfHeight = 0.38f;

}  // namespace layout
