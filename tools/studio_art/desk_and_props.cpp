// The desk's front, in front of the people, and what stands on the desk:
// microphones and a mug.
#include <cmath>

#include "art_random.h"
#include "brush.h"
#include "palette.h"
#include "set_pieces.h"
#include "shapes.h"
#include "studio_layout.h"

namespace {

// The front's depth at x = 0, where the curve lies farthest from the camera.
constexpr float kDeskFrontZ = 0.68f;
constexpr float kDeskHalfLength = 2.8f;

// The desk's front: a gentle curve wrapping towards the camera at its ends,
// `out` nearer the camera than the front itself.
glm::vec3 onDesk(float x, float y, float out = 0) {
  // Depth falls with x²: at x = ±2.8 it is 0.68 − 0.07 × 7.84 ≈ 0.13, so the ends come about 0.55
  // nearer the camera.
  return {x, y, kDeskFrontZ - 0.07f * x * x - out};
}

Points alongDesk(float y, float out, int count) {
  Points points;
  for (int i = 0; i < count; ++i) {
    // Needs count of at least 2, because count − 1 is the divisor. With 5 points, x runs −2.8,
    // −1.4, 0, 1.4 and 2.8.
    const float x = -kDeskHalfLength +
                    2 * kDeskHalfLength * static_cast<float>(i) / static_cast<float>(count - 1);
    points.push_back(onDesk(x, y, out));
  }
  return points;
}

void paintMicrophone(StrokeObject& target, const glm::vec3& base, const glm::vec3& head,
                     ArtRandom& random) {
  // Every paintStroke call draws from the shared `random`. The order of calls therefore fixes the
  // jitter each stroke receives, and reordering or adding a stroke changes the look of every
  // stroke after it. The foot is a bar 5 cm wide, 4 mm above the base.
  const BrushStyle foot = BrushStyle(0xFF2A2E38, 0.022f).taper(0.9f, 0.9f);
  paintStroke(target, {base + glm::vec3(-0.025f, 0.004f, 0), base + glm::vec3(0.025f, 0.004f, 0)},
              foot, random);
  const BrushStyle stalk = BrushStyle(palette::ink, 0.006f).taper(1.0f, 0.8f);
  // The stalk's midpoint is nudged 4 mm sideways so that it bends slightly.
  paintStroke(target, {base, 0.5f * (base + head) + glm::vec3(0.004f, 0, 0), head}, stalk, random);
  const BrushStyle grille =
      BrushStyle(0xFF9AA0AA, 0.026f).to(0xFF5A606C).spinning(0.35f).values(0.05f);
  paintStroke(target, {head, head + glm::vec3(0.004f, 0.012f, -0.003f)}, grille, random);
  const BrushStyle glint = BrushStyle(0xD0F4F6FA, 0.005f).taper(0.6f, 0.6f);
  // The glint and the band sit 3 cm nearer the camera than the head, in front of the grille.
  paintStroke(
      target,
      {head + glm::vec3(-0.014f, 0.012f, -0.03f), head + glm::vec3(-0.006f, 0.024f, -0.03f)}, glint,
      random);
  const BrushStyle band = BrushStyle(palette::brickRed, 0.009f).taper(1, 1);
  paintStroke(
      target,
      {head + glm::vec3(-0.018f, -0.018f, -0.03f), head + glm::vec3(0.018f, -0.018f, -0.03f)}, band,
      random);
}

void paintMug(StrokeObject& target, const glm::vec3& base, ArtRandom& random) {
  const BrushStyle body = BrushStyle(0xFFD9A441, 0.03f).to(0xFFB9852E).taper(1, 1).values(0.03f);
  // A short upright stroke, 0.02 to 0.07 above the base, with a 0.03 half-width: the mug's body.
  paintStroke(target, {base + glm::vec3(0, 0.02f, 0), base + glm::vec3(0, 0.07f, 0)}, body, random);
  const BrushStyle handle = BrushStyle(0xFFB9852E, 0.006f).taper(0.8f, 0.8f);
  paintStroke(target,
              ellipseArc(base + glm::vec3(0.034f, 0.05f, 0.005f), 0.016f, 0.018f, kPi * 0.55f,
                         kPi * -0.55f, 5),
              handle, random);
  const BrushStyle rim = BrushStyle(0xFFF2E7CF, 0.006f).taper(1, 1);
  // The rim is an arc through a full turn, 0 to 2π, at the mug's top.
  paintStroke(target, ellipseArc(base + glm::vec3(0, 0.098f, 0), 0.026f, 0.006f, 0, 2 * kPi, 5),
              rim, random);
  const BrushStyle coffee = BrushStyle(0xFF4A2E1E, 0.006f).taper(1, 1);
  paintStroke(
      target,
      {base + glm::vec3(-0.015f, 0.098f, -0.002f), base + glm::vec3(0.015f, 0.098f, -0.002f)},
      coffee, random);
  // The steam thins from 0.4 to 0.1 of its width as it rises.
  const BrushStyle steam = BrushStyle(0x60FFFFFF, 0.006f).taper(0.4f, 0.1f);
  paintStroke(target,
              {base + glm::vec3(0, 0.11f, 0), base + glm::vec3(0.012f, 0.15f, 0),
               base + glm::vec3(-0.006f, 0.19f, 0), base + glm::vec3(0.008f, 0.23f, 0)},
              steam, random);
}

}  // namespace

std::unique_ptr<StrokeObjectGroup> paintDesk() {
  // A fixed seed per group makes the desk paint the same on every run, independent of the other
  // groups' calls.
  ArtRandom random(0xDE5C);
  auto group = std::make_unique<StrokeObjectGroup>();
  StrokeObject& desk = *group->currentObject();
  // The body in broad slate strokes along the curve, darker towards the floor.
  const float levels[] = {0.07f, 0.19f, 0.31f, 0.42f};
  for (float y : levels) {
    // Each level's share of the desk height picks its colour, so levels nearer the top are
    // lighter.
    const float t = y / layout::deskTopY;  // lighter towards the top
    // Bristles across the run: the front reads as upright panelling.
    const BrushStyle body = BrushStyle(mixColour(0xFF232A38, 0xFF3E4A5E, t), 0.085f)
                                .taper(0.9f, 0.9f)
                                .values(0.04f)
                                .across();
    // With out = 0, the body strokes lie on the front's own curve.
    paintStroke(desk, alongDesk(y, 0, 5), body, random);
  }
  // A red band and the pale edge of the top, catching the light.
  const BrushStyle band = BrushStyle(palette::brickRed, 0.02f).taper(0.9f, 0.9f).values(0.03f);
  // The band runs 12 cm below the top, 1 cm nearer the camera than the front.
  paintStroke(desk, alongDesk(layout::deskTopY - 0.12f, 0.01f, 5), band, random);
  const BrushStyle edge =
      BrushStyle(0xFFE9DFCB, 0.022f).to(0xFFD6CAB2).taper(0.8f, 0.8f).values(0.02f);
  // A negative `out` sets the edge 1 cm behind the front, just under the top.
  paintStroke(desk, alongDesk(layout::deskTopY - 0.012f, -0.01f, 5), edge, random);
  return group;
}

std::unique_ptr<StrokeObjectGroup> paintDeskTop() {
  ArtRandom random(0xDE5D);
  auto group = std::make_unique<StrokeObjectGroup>();
  StrokeObject& top = *group->currentObject();
  // Seen from above the desk, its top between the front and the people.
  for (float back : {-0.08f, -0.19f}) {
    const BrushStyle surface = BrushStyle(0xFF8E97A6, 0.05f)
                                   .to(0xFF7E8898)
                                   .taper(0.9f, 0.9f)
                                   .spinning(0.012f)
                                   .values(0.03f);
    paintStroke(top, alongDesk(layout::deskTopY, back, 5), surface, random);
  }
  return group;
}

std::unique_ptr<StrokeObjectGroup> paintDeskProps() {
  ArtRandom random(0x960F);
  auto group = std::make_unique<StrokeObjectGroup>();
  StrokeObject& props = *group->currentObject();
  const float top = layout::deskTopY;
  // Each stalk leans outwards by 6 cm and back by 4 cm towards its head. The two microphones stand
  // roughly mirrored about x = 0, and the mug stands to the right of them.
  paintMicrophone(props, {-0.34f, top, 0.8f}, {-0.4f, top + 0.17f, 0.84f}, random);
  paintMicrophone(props, {0.38f, top, 0.8f}, {0.44f, top + 0.17f, 0.84f}, random);
  paintMug(props, {0.9f, top, 0.78f}, random);
  return group;
}
