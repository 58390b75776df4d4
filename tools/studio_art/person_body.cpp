// Clothes, neck, arms and hands: broad strokes following the form, with a
// confident dark outline on the shoulders.
#include <cmath>

#include "brush.h"
#include "palette.h"
#include "person_parts.h"
#include "shapes.h"

namespace {

// landmarksOf leaves chinY and shoulderY at their defaults, so the neck runs from 0.402 + 0.025 =
// 0.427 down to 0.345 - 0.01 = 0.335. It starts under the chin and ends below the shoulder line.
// The brush is 1.1 times neckHalfWidth (0.055), and z goes from -0.02 to -0.04, nearer the viewer
// further down.
void paintNeck(StrokeObject& target, const PersonLook& look, const Landmarks& at,
               ArtRandom& random) {
  const float top = at.chinY + 0.025f;
  const float bottom = at.shoulderY - 0.01f;
  const float half = at.neckHalfWidth;
  const BrushStyle neck =
      BrushStyle(look.skinShadow, half * 1.1f).to(look.skin).taper(1.0f, 1.0f).spinning(0.02f);
  paintStroke(target, {{0, top, -0.02f}, {0, 0.5f * (top + bottom), -0.03f}, {0, bottom, -0.04f}},
              neck, random);
  // The shadow the jaw casts on the neck.
  const BrushStyle shadow =
      BrushStyle(withAlpha(look.skinShadow, 0x90), 0.01f).taper(0.4f, 0.6f).spinning(0.03f);
  // The shadow sits just under chinY, from -0.7 to +0.8 neck half widths, so it is a little
  // lopsided. At z -0.05 it lies in front of the whole neck stroke.
  paintStroke(target,
              bowedLine({-half * 0.7f, at.chinY - 0.002f, -0.05f},
                        {half * 0.8f, at.chinY - 0.004f, -0.05f}, -0.008f, 3),
              shadow, random);
}

// The jacket's body: sloping shoulders, the front in broad strokes that
// follow the form down to the waist, lit from the upper left.
void paintJacket(StrokeObject& target, const PersonLook& look, const Landmarks& at,
                 ArtRandom& random) {
  const float sw = at.shoulderHalfWidth;
  const float sy = at.shoulderY;
  // Side -1 is negative x, the viewer's left in person space, and takes the plain and lit colours;
  // side +1 takes the shadow ones. This is what gives the light from the upper left.
  for (float side : {-1.0f, 1.0f}) {
    const uint32_t body = side < 0 ? look.jacket : look.jacketShadow;
    // The front, outside in, narrowing to the waist.
    for (float inset : {0.04f, 0.1f, 0.16f}) {
      // For the anchor (sw 0.225), the insets put the panels at |x| 0.185, 0.125 and 0.065. Each
      // panel narrows by the factors 0.96, 0.92 and 0.86, so the outer one goes 0.178, then 0.170,
      // then 0.159 at waistY 0.02. onChest gives every point the chest's depth at its x.
      const float x = side * (sw - inset);
      const BrushStyle panel = BrushStyle(body, 0.046f)
                                   .to(mixColour(body, look.jacketShadow, 0.5f))
                                   .taper(0.8f, 1.0f)
                                   .shaky(0.003f)
                                   .spinning(0.025f);
      paintStroke(target,
                  {at.onChest(x * 0.96f, sy - 0.03f), at.onChest(x * 0.92f, 0.14f),
                   at.onChest(x * 0.86f, at.waistY)},
                  panel, random);
    }
    // The upper arm, a shade darker, hanging from the shoulder.
    const uint32_t arm = mixColour(body, look.jacketShadow, 0.35f);
    const BrushStyle upperArm =
        BrushStyle(arm, 0.038f).taper(0.8f, 0.9f).shaky(0.003f).spinning(0.02f);
    // The upper arm reaches past sw. There chestZ clamps x / sw to 1, so these points sit at depth
    // 0, the chest's outer edge, behind the front panels.
    paintStroke(target,
                {at.onChest(side * (sw - 0.01f), sy - 0.06f),
                 at.onChest(side * (sw + 0.004f), 0.16f), at.onChest(side * (sw + 0.006f), 0.05f)},
                upperArm, random);
    // Over the shoulder, from the collar down onto the arm.
    const BrushStyle shoulder = BrushStyle(side < 0 ? look.jacketLight : look.jacket, 0.036f)
                                    .to(body)
                                    .taper(0.6f, 0.9f)
                                    .shaky(0.002f)
                                    .spinning(0.02f);
    paintStroke(
        target,
        {at.onChest(side * 0.06f, sy + 0.035f), at.onChest(side * 0.14f, sy + 0.012f),
         at.onChest(side * (sw - 0.02f), sy - 0.02f), at.onChest(side * (sw + 0.002f), sy - 0.08f)},
        shoulder, random);
    // Where the arm meets the body.
    const BrushStyle crease =
        BrushStyle(withAlpha(look.jacketShadow, 0xC0), 0.005f).taper(0.3f, 0.6f);
    // The 0.005 lift pulls the crease nearer the viewer than the chest surface the panels lie on.
    // It runs just inside the arm, from sw - 0.04 to sw - 0.03.
    paintStroke(target,
                {at.onChest(side * (sw - 0.04f), sy - 0.07f, 0.005f),
                 at.onChest(side * (sw - 0.032f), 0.18f, 0.005f),
                 at.onChest(side * (sw - 0.03f), 0.07f, 0.005f)},
                crease, random);
  }
}

// A shirt's front in a V, the tie down the middle.
void paintTie(StrokeObject& target, const PersonLook& look, const Landmarks& at,
              ArtRandom& random) {
  // The parts are layered by lift: the shirt V at 0.01, the blade at 0.02, the fold at 0.022 and
  // the knot at 0.026. Each is nearer the viewer than the one before. Each side of the V narrows
  // from ±0.04 at sy + 0.03 to ±0.004 at y 0.15.
  const float sy = at.shoulderY;
  const BrushStyle shirt = BrushStyle(look.shirt, 0.022f).to(look.shirtShadow).taper(0.8f, 0.5f);
  for (float side : {-1.0f, 1.0f})
    paintStroke(target,
                {at.onChest(side * 0.04f, sy + 0.03f, 0.01f),
                 at.onChest(side * 0.022f, 0.24f, 0.01f), at.onChest(side * 0.004f, 0.15f, 0.01f)},
                shirt, random);
  const BrushStyle blade = BrushStyle(look.tie, 0.02f)
                               .to(mixColour(look.tie, palette::ink, 0.2f))
                               .taper(0.55f, 1.0f)
                               .spinning(0.01f);
  // The blade ends at y 0, below waistY (0.02), where the desk top hides the body.
  paintStroke(target,
              {at.onChest(0, sy + 0.005f, 0.02f), at.onChest(0.002f, 0.2f, 0.02f),
               at.onChest(-0.002f, 0.0f, 0.02f)},
              blade, random);
  const BrushStyle fold =
      BrushStyle(withAlpha(mixColour(look.tie, palette::ink, 0.45f), 0xB0), 0.006f)
          .taper(0.4f, 0.8f);
  paintStroke(target,
              {at.onChest(0.008f, sy - 0.03f, 0.022f), at.onChest(0.012f, 0.15f, 0.022f),
               at.onChest(0.012f, 0.02f, 0.022f)},
              fold, random);
  const BrushStyle knot =
      BrushStyle(mixColour(look.tie, 0xFFFFFFFF, 0.15f), 0.016f).to(look.tie).taper(1.0f, 0.8f);
  paintStroke(target,
              {at.onChest(-0.002f, sy + 0.022f, 0.026f), at.onChest(0.002f, sy + 0.0f, 0.026f)},
              knot, random);
}

void paintOpenCollar(StrokeObject& target, const PersonLook& look, const Landmarks& at,
                     ArtRandom& random) {
  // The skin strip runs down the middle from sy + 0.03 to y 0.25. The shirt sides close from
  // ±0.058 to ±0.01 at y 0.1. All of them share lift 0.01.
  const float sy = at.shoulderY;
  // Skin in the open neck, then the shirt on either side of it.
  const BrushStyle skin =
      BrushStyle(look.skinShadow, 0.026f).to(look.skin).taper(1.0f, 0.4f).spinning(0.02f);
  paintStroke(target, {at.onChest(0, sy + 0.03f, 0.01f), at.onChest(0, 0.25f, 0.01f)}, skin,
              random);
  const BrushStyle shirt = BrushStyle(look.shirt, 0.026f).to(look.shirtShadow).taper(0.8f, 0.5f);
  for (float side : {-1.0f, 1.0f})
    paintStroke(target,
                {at.onChest(side * 0.058f, sy + 0.02f, 0.01f),
                 at.onChest(side * 0.034f, 0.22f, 0.01f), at.onChest(side * 0.01f, 0.1f, 0.01f)},
                shirt, random);
}

// Lapels and collar, then the outline that holds the shape.
void paintLapels(StrokeObject& target, const PersonLook& look, const Landmarks& at,
                 ArtRandom& random) {
  const float sy = at.shoulderY;
  // open is 0 for a suit and 0.016 otherwise. The lapel and edge points shift outward by open and
  // the collar points by twice that. For example, the lapel's top moves from 0.066 to 0.082 and
  // the collar's middle from 0.058 to 0.09, which widens the V.
  const float open = look.clothes == Clothes::SuitAndTie ? 0.0f : 0.016f;
  for (float side : {-1.0f, 1.0f}) {
    // The collar's band stands up beside the neck.
    const BrushStyle band = BrushStyle(look.shirt, 0.011f).to(look.shirtShadow).taper(0.9f, 0.9f);
    // With neckHalfWidth 0.05, the band runs from x 0.052 at sy + 0.065 (0.41) to 0.042 at sy +
    // 0.02. Its lift rises from 0 to 0.01.
    paintStroke(target,
                {at.onChest(side * (at.neckHalfWidth + 0.002f), sy + 0.065f, 0.0f),
                 at.onChest(side * (at.neckHalfWidth - 0.008f), sy + 0.02f, 0.01f)},
                band, random);
    const BrushStyle lapel = BrushStyle(side < 0 ? look.jacketLight : look.jacketShadow, 0.018f)
                                 .to(look.jacket)
                                 .taper(0.6f, 0.4f);
    paintStroke(target,
                {at.onChest(side * (0.066f + open), sy + 0.03f, 0.015f),
                 at.onChest(side * (0.1f + open), sy - 0.055f, 0.015f),
                 at.onChest(side * (0.05f + open), 0.2f, 0.015f),
                 at.onChest(side * (0.014f + open), 0.12f, 0.015f)},
                lapel, random);
    const BrushStyle collar = BrushStyle(look.shirt, 0.012f).to(look.shirtShadow).taper(0.9f, 0.4f);
    paintStroke(target,
                {at.onChest(side * 0.04f, sy + 0.05f, 0.02f),
                 at.onChest(side * (0.058f + 2 * open), sy + 0.008f, 0.02f),
                 at.onChest(side * (0.03f + 2 * open), sy - 0.018f, 0.02f)},
                collar, random);
    const BrushStyle edge =
        BrushStyle(withAlpha(palette::ink, 0xD0), 0.0035f).taper(0.5f, 0.3f).sketchy(2.2f);
    // The ink edge nearly traces the lapel's inner line: 0.062, 0.052 and 0.014 against the
    // lapel's 0.066, 0.05 and 0.014, each plus open. It sits at lift 0.02, the collar's lift.
    paintStroke(target,
                {at.onChest(side * (0.062f + open), sy + 0.02f, 0.02f),
                 at.onChest(side * (0.052f + open), 0.22f, 0.02f),
                 at.onChest(side * (0.014f + open), 0.11f, 0.02f)},
                edge, random);
  }
  // The shoulders' line, one confident stroke each side, heavier in shadow.
  const float sw = at.shoulderHalfWidth;
  // These outlines have no lift. Their outer points at sw + 0.01 and sw + 0.024 lie past the
  // chest's edge, where chestZ clamps to depth 0. The shadow side (+1) gets width 0.005 against
  // 0.0035 on the lit side.
  for (float side : {-1.0f, 1.0f}) {
    const BrushStyle outline =
        BrushStyle(palette::ink, side < 0 ? 0.0035f : 0.005f).taper(0.3f, 0.7f).sketchy(2.2f);
    paintStroke(
        target,
        {at.onChest(side * 0.058f, sy + 0.05f), at.onChest(side * 0.15f, sy + 0.022f),
         at.onChest(side * (sw + 0.01f), sy - 0.03f), at.onChest(side * (sw + 0.024f), sy - 0.15f),
         at.onChest(side * (sw + 0.024f), 0.03f)},
        outline, random);
  }
}

}  // namespace

void paintClothes(StrokeObject& target, const PersonLook& look, const Landmarks& at,
                  ArtRandom& random) {
  // paintPerson calls this on the back object after enlargeHead has run, so none of these strokes
  // grows with the head. Clothes has only two values, so the else branch always means
  // JacketOpenCollar.
  paintNeck(target, look, at, random);
  paintJacket(target, look, at, random);
  if (look.clothes == Clothes::SuitAndTie)
    paintTie(target, look, at, random);
  else
    paintOpenCollar(target, look, at, random);
  paintLapels(target, look, at, random);
}

// paintPerson gives the arms its own last object and never calls enlargeHead on it, so the hands
// and papers stay life size. The sheet lies at z -0.26 to -0.27, well in front of the chest. The
// two dotted lines of type sit at that depth, at y 0.024 and 0.006.
void paintArms(StrokeObject& target, const PersonLook& look, const Landmarks& at,
               ArtRandom& random) {
  const float sw = at.shoulderHalfWidth;
  // A few sheets under the hands.
  const BrushStyle paper =
      BrushStyle(0xFFF1ECE0, 0.05f).to(0xFFE2DBCB).taper(0.9f, 0.9f).shaky(0.002f).values(0.02f);
  paintStroke(target, bowedLine({-0.12f, 0.012f, -0.26f}, {0.13f, 0.006f, -0.27f}, 0.004f, 3),
              paper, random);
  // Lines of type, as dots.
  const BrushStyle ruled = BrushStyle(0x90707888, 0.0024f).taper(1, 1).dotted();
  for (float y : {0.024f, 0.006f})
    paintStroke(target, {{-0.09f, y, -0.27f}, {0.08f, y - 0.003f, -0.27f}}, ruled, random);

  for (float side : {-1.0f, 1.0f}) {
    const uint32_t sleeve = side < 0 ? look.jacket : look.jacketShadow;
    // Each forearm runs from just outside the shoulder (sw + 0.005, y 0.07) forward and inward to
    // the wrist at |x| 0.1, z -0.22. The stroke starts 0.05 above the elbow and passes through a
    // midpoint raised 0.008.
    const glm::vec3 elbow{side * (sw + 0.005f), 0.07f, -0.02f};
    const glm::vec3 wrist{side * 0.1f, 0.035f, -0.22f};
    const BrushStyle forearm = BrushStyle(sleeve, 0.04f)
                                   .to(mixColour(sleeve, look.jacketLight, 0.3f))
                                   .taper(0.9f, 0.75f)
                                   .shaky(0.003f);
    paintStroke(target,
                {elbow + glm::vec3(0, 0.05f, 0), elbow,
                 0.5f * (elbow + wrist) + glm::vec3(0, 0.008f, 0), wrist},
                forearm, random);
    const BrushStyle cuff = BrushStyle(look.shirt, 0.014f).to(look.shirtShadow).taper(0.9f, 0.9f);
    paintStroke(target,
                {wrist + glm::vec3(side * 0.012f, 0.012f, 0),
                 wrist + glm::vec3(-side * 0.008f, -0.012f, 0)},
                cuff, random);
    // The hand: a palm and four fingers laid towards the middle.
    const glm::vec3 palm = wrist + glm::vec3(-side * 0.035f, -0.004f, -0.02f);
    const BrushStyle hand = BrushStyle(look.skin, 0.02f).to(look.skinShadow).taper(0.8f, 0.7f);
    paintStroke(target, {wrist + glm::vec3(-side * 0.01f, 0, 0), palm}, hand, random);
    for (int finger = 0; finger < 4; ++finger) {
      // spread = 0.009 * (finger - 1.5) gives -0.0135, -0.0045, 0.0045 and 0.0135, centred on the
      // palm. Each tip goes to spread * 1.4 - 0.004 (finger 0: -0.0229) and 0.03 toward the
      // middle, so the fingers fan out and droop.
      const float spread = 0.009f * (static_cast<float>(finger) - 1.5f);
      const BrushStyle digit = BrushStyle(look.skin, 0.0055f).to(look.skinShadow).taper(1.0f, 0.6f);
      paintStroke(target,
                  {palm + glm::vec3(-side * 0.005f, spread, 0),
                   palm + glm::vec3(-side * 0.03f, spread * 1.4f - 0.004f, 0)},
                  digit, random);
    }
    const BrushStyle knuckles =
        BrushStyle(withAlpha(look.skinShadow, 0xB0), 0.003f).taper(0.5f, 0.5f);
    // The bow is side * 0.004, so its sign flips with the side and the two knuckle lines mirror
    // each other.
    paintStroke(target,
                bowedLine(palm + glm::vec3(-side * 0.012f, 0.016f, -0.001f),
                          palm + glm::vec3(-side * 0.018f, -0.016f, -0.001f), side * 0.004f, 3),
                knuckles, random);
  }
}
