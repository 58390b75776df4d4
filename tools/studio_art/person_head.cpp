// The head: ears, an egg of skin in a few broad strokes that follow the
// form, light from the upper left, and an outline stronger on the shadow
// side.
#include <cmath>

#include "brush.h"
#include "person_parts.h"
#include "shapes.h"

namespace {

// Paints each ear just outside the head's half-width measured 0.02 below the eyes. A broad outer
// stroke runs from eyeY + 0.012 down to eyeY - 0.046, bulging outward, then a thin inner curve
// follows.
void paintEars(StrokeObject& target, const PersonLook& look, const Landmarks& at,
               ArtRandom& random) {
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (at.headHalfWidthAt(at.eyeY - 0.02f) + 0.004f);
    const BrushStyle ear = BrushStyle(look.skin, 0.011f).to(look.skinShadow).taper(0.7f, 0.6f);
    paintStroke(target,
                {{x - side * 0.006f, at.eyeY + 0.012f, 0.01f},
                 {x + side * 0.008f, at.eyeY + 0.004f, 0.01f},
                 {x + side * 0.006f, at.eyeY - 0.03f, 0.01f},
                 {x - side * 0.004f, at.eyeY - 0.046f, 0.01f}},
                ear, random);
    const BrushStyle inner = BrushStyle(look.skinShadow, 0.0028f).taper(0.5f, 0.5f);
    paintStroke(target,
                {{x + side * 0.002f, at.eyeY + 0.004f, 0.005f},
                 {x + side * 0.004f, at.eyeY - 0.014f, 0.005f},
                 {x, at.eyeY - 0.03f, 0.005f}},
                inner, random);
  }
}

// Broad strokes down the face, each following the egg, then the shade.
void paintSkin(StrokeObject& target, const PersonLook& look, const Landmarks& at,
               ArtRandom& random) {
  const float top = at.browY + 0.055f;  // the hair covers the rest
  // An underpainting that the strokes over it leave showing between their
  // bristles.
  const BrushStyle under =
      BrushStyle(mixColour(look.skin, look.skinShadow, 0.15f), at.headRx * 0.78f)
          .taper(0.8f, 0.6f)
          .spinning(0.05f);
  // A wide stroke (78% of `headRx`) runs straight down the centre, from just below `top` to 0.04
  // above the chin, before the column strokes.
  paintStroke(
      target,
      {at.onFace(0, top - 0.02f), at.onFace(0, at.noseTipY), at.onFace(0, at.chinY + 0.04f)}, under,
      random);
  const float bottom = at.chinY + 0.012f;
  const int columns = 5;
  for (int i = 0; i < columns; ++i) {
    // Five columns sit at u = -0.72, -0.36, 0, 0.36 and 0.72, as fractions of the inset
    // half-width.
    const float u = -0.72f + 1.44f * static_cast<float>(i) / static_cast<float>(columns - 1);
    Points points;
    for (float y : {top, at.eyeY + 0.01f, at.noseTipY, bottom + 0.01f}) {
      // Each point is inset 0.016 from the edge at its height. At `top`, x is cut further to 70%.
      const float half = at.headHalfWidthAt(y) - 0.016f;
      const float x = u * half * (y == top ? 0.7f : 1.0f);
      points.push_back(at.onFace(x, y));
    }
    // The last point is pulled 40% toward the centre line, so each column narrows into the chin.
    points.back().x *= 0.6f;
    // Only the two right columns, u = 0.36 and 0.72, take the shaded tone.
    const uint32_t tone = u > 0.3f ? mixColour(look.skin, look.skinShadow, 0.35f) : look.skin;
    const BrushStyle skin = BrushStyle(tone, 0.032f)
                                .to(mixColour(tone, look.skinShadow, 0.2f))
                                .taper(0.85f, 0.7f)
                                .shaky(0.002f)
                                .spinning(0.02f);
    paintStroke(target, points, skin, random);
  }
  // Shade down the right of the face and under the cheekbone.
  const float right = at.headHalfWidthAt(at.eyeY) - 0.02f;
  // The shade follows the right edge from above the eyes to below the cheekbone and ends at x 0.02
  // near the chin.
  const BrushStyle shade = BrushStyle(withAlpha(look.skinShadow, 0xD8), 0.016f).taper(0.5f, 0.6f);
  paintStroke(target,
              {at.onFace(right, at.eyeY + 0.05f), at.onFace(right + 0.004f, at.eyeY - 0.02f),
               at.onFace(right - 0.016f, at.noseTipY - 0.045f), at.onFace(0.02f, at.chinY + 0.01f)},
              shade, random);
  // Light on the forehead and the left cheekbone.
  const BrushStyle light = BrushStyle(withAlpha(look.skinLight, 0xC0), 0.014f).taper(0.5f, 0.5f);
  paintStroke(target,
              bowedLine(at.onFace(-0.05f, at.browY + 0.035f, 0.002f),
                        at.onFace(0.02f, at.browY + 0.045f, 0.002f), 0.006f, 3),
              light, random);
  // Warmth in the cheeks.
  for (float side : {-1.0f, 1.0f}) {
    // Each cheek is a small patch: very low alpha (0x24) on a stroke only 0.008 long.
    const BrushStyle cheek = BrushStyle(withAlpha(look.cheek, 0x24), 0.022f).spinning(0.2f);
    const glm::vec3 c = at.onFace(side * 0.048f, at.noseTipY - 0.002f, 0.002f);
    paintStroke(target, {c - glm::vec3(0.004f, 0, 0), c + glm::vec3(0.004f, 0, 0)}, cheek, random);
  }
}

void paintOutline(StrokeObject& target, const PersonLook& look, const Landmarks& at,
                  ArtRandom& random) {
  const uint32_t line = mixColour(look.skinShadow, 0xFF1E2230, 0.45f);
  // The outline x comes from `headHalfWidthAt` at the sine's height rather than from the cosine,
  // so it matches the width the skin strokes use. The cosine only picks the side.
  auto edge = [&](float angle) {
    const float y = at.head.y + at.headRy * std::sin(angle);
    const float x = (std::cos(angle) < 0 ? -1.0f : 1.0f) * at.headHalfWidthAt(y);
    return glm::vec3(x, y, 0.0f);
  };
  // The light side in one thin stroke, the shadow side heavier.
  Points left, right;
  // Left angles from 0.78π to 1.42π have a negative cosine and right ones from 0.22π to -0.42π a
  // positive one. Since 1.42π and -0.42π share a sine, both strokes end at the same height.
  for (float a : {0.78f, 0.9f, 1.05f, 1.25f, 1.42f}) left.push_back(edge(kPi * a));
  for (float a : {0.22f, 0.1f, -0.05f, -0.25f, -0.42f}) right.push_back(edge(kPi * a));
  paintStroke(target, left, BrushStyle(line, 0.0028f).taper(0.3f, 0.9f).sketchy(2.0f), random);
  paintStroke(target, right, BrushStyle(line, 0.0045f).taper(0.3f, 1.0f).sketchy(2.0f), random);
  const BrushStyle chin = BrushStyle(line, 0.004f).taper(0.8f, 0.4f);
  // The chin stroke joins those two ends through the centre at chinY - 0.001 with z -0.04. Its
  // left end is nudged 0.004 outward.
  paintStroke(target,
              {edge(kPi * 1.42f) + glm::vec3(-0.004f, 0, 0),
               glm::vec3(0.0f, at.chinY - 0.001f, -0.04f), edge(kPi * -0.42f)},
              chin, random);
}

}  // namespace

// Ears are drawn first, then the skin, then the outline.
void paintHead(StrokeObject& target, const PersonLook& look, const Landmarks& at,
               ArtRandom& random) {
  paintEars(target, look, at, random);
  paintSkin(target, look, at, random);
  paintOutline(target, look, at, random);
}
