// The right of the wall: the show's name on a red panel, two screens below
// it, a map of the world and a chart.
#include <algorithm>
#include <cmath>

#include "art_random.h"
#include "brush.h"
#include "lettering.h"
#include "palette.h"
#include "set_pieces.h"
#include "shapes.h"

namespace {

// The depth of the sign's plane; every point made by onSign lies at this z, less its `out` offset.
constexpr float kSignZ = 2.15f;

// The camera looks along +z, so a positive `out` brings a stroke nearer than the fill at kSignZ,
// and a negative one, as the glows use, puts it behind.
glm::vec3 onSign(float x, float y, float out = 0) { return {x, y, kSignZ - out}; }

// A rectangle of ink, one stroke a side.
void paintFrame(StrokeObject& target, float left, float bottom, float right, float top, float size,
                ArtRandom& random) {
  const BrushStyle side = BrushStyle(palette::ink, size).taper(0.9f, 0.9f).values(0.03f);
  paintStroke(target, {onSign(left, bottom, 0.02f), onSign(left, top, 0.02f)}, side, random);
  paintStroke(target, {onSign(right, bottom, 0.02f), onSign(right, top, 0.02f)}, side, random);
  // The top and bottom strokes reach `size` past each side so their ends overlap the vertical
  // strokes and the corners show no gap.
  paintStroke(target, {onSign(left - size, top, 0.02f), onSign(right + size, top, 0.02f)}, side,
              random);
  paintStroke(target, {onSign(left - size, bottom, 0.02f), onSign(right + size, bottom, 0.02f)},
              side, random);
}

// Horizontal strokes covering a rectangle.
void fillRect(StrokeObject& target, float left, float bottom, float right, float top,
              uint32_t colour, float size, ArtRandom& random) {
  // One row per 1.5 brush widths, rounded up: the logo panel is 0.48 high with size 0.1, so 0.48 /
  // 0.15 = 3.2 gives 4 rows.
  const int rows = static_cast<int>(std::ceil((top - bottom) / (1.5f * size)));
  for (int i = 0; i < rows; ++i) {
    // Rows run evenly from 0.8 size above the bottom to 0.8 size below the top. The logo's 4 rows
    // land at y = 1.70, 1.807, 1.913 and 2.02. std::max keeps a single row from dividing by zero
    // and puts it at bottom + 0.8 size.
    const float y = bottom + size * 0.8f +
                    (top - bottom - 1.6f * size) * static_cast<float>(i) /
                        static_cast<float>(std::max(rows - 1, 1));
    const BrushStyle fill =
        BrushStyle(colour, size).taper(0.95f, 0.95f).spinning(0.01f).values(0.05f);
    // Each row is three points, with ends inset 0.6 size and a slightly jittered middle, so rows
    // are not perfectly straight.
    paintStroke(
        target,
        {onSign(left + size * 0.6f, y), onSign(0.5f * (left + right), y + random.jitter(0.01f)),
         onSign(right - size * 0.6f, y)},
        fill, random);
  }
}

void paintLogo(StrokeObject& target, StrokeFont& font, ArtRandom& random) {
  const float left = 1.35f, right = 3.05f, bottom = 1.62f, top = 2.1f;
  // A faint two-point glow 0.05 behind the sign. It is painted first, so the panel covers most of
  // it.
  const BrushStyle glow = BrushStyle(0x28E07050, 0.5f).spinning(0.2f).turning(0.4f);
  paintStroke(target, {onSign(2.2f, 1.86f, -0.05f), onSign(2.22f, 1.87f, -0.05f)}, glow, random);
  fillRect(target, left, bottom, right, top, palette::brickRed, 0.1f, random);
  const std::string name = "TAVRIN NEWS";
  const float scale = 1.45f;
  const float width = letteringWidth(font, name, scale);
  const BrushStyle letters = BrushStyle(palette::cream, 0.0135f).taper(0.8f, 0.7f).values(0.02f);
  // The lettering is centred by starting half its measured width left of the panel's middle. It
  // sits 0.03 in front of the fill.
  paintLettering(target, font, name,
                 onSign(0.5f * (left + right - width), 0.5f * (bottom + top) + 0.062f, 0.03f),
                 scale, letters, random);
  // A thin rule across the panel's foot, inset 0.1 from each side, in front like the letters.
  const BrushStyle rule = BrushStyle(0xFFE9C47A, 0.008f).taper(0.6f, 0.6f);
  paintStroke(
      target,
      {onSign(left + 0.1f, bottom + 0.07f, 0.03f), onSign(right - 0.1f, bottom + 0.07f, 0.03f)},
      rule, random);
}

// A dark teal map: continents as clusters of round blots, news spots in
// ochre.
void paintMapScreen(StrokeObject& target, float left, float bottom, float right, float top,
                    ArtRandom& random) {
  // The screen's background, the same row fill as the logo panel.
  fillRect(target, left, bottom, right, top, 0xFF1F3A48, 0.1f, random);
  const float w = right - left, h = top - bottom;
  // Maps screen-relative (u, v), 0..1 across and up, into the rectangle, 0.01 in front of its
  // fill.
  auto at = [&](float u, float v) { return onSign(left + u * w, bottom + v * h, 0.01f); };
  struct Land {
    glm::vec2 centre, spread;
    int blots;
  };
  // Each land is a centre, a jitter spread per axis and a count of blots: 4+3+3+3+5+2 = 20 blots
  // in all.
  const Land lands[] = {{{0.2f, 0.66f}, {0.08f, 0.1f}, 4},   {{0.28f, 0.3f}, {0.04f, 0.1f}, 3},
                        {{0.5f, 0.68f}, {0.05f, 0.06f}, 3},  {{0.52f, 0.38f}, {0.05f, 0.1f}, 3},
                        {{0.72f, 0.65f}, {0.12f, 0.08f}, 5}, {{0.84f, 0.28f}, {0.04f, 0.03f}, 2}};
  for (const Land& land : lands) {
    for (int i = 0; i < land.blots; ++i) {
      const glm::vec3 p = at(land.centre.x + random.jitter(land.spread.x),
                             land.centre.y + random.jitter(land.spread.y));
      const BrushStyle blot =
          BrushStyle(0xFF5E9EA2, random.range(0.028f, 0.042f)).spinning(0.3f).values(0.06f);
      // A two-point stroke only a few hundredths long paints as one roundish blot of the brush's
      // random size.
      paintStroke(target, {p, p + glm::vec3(random.jitter(0.02f), random.jitter(0.015f), 0)}, blot,
                  random);
    }
  }
  const BrushStyle spot = BrushStyle(0xF0F2B45A, 0.012f).spinning(0.3f).values(0.05f);
  // Spots sit another 0.005 nearer than the blots so they stay on top of the land.
  for (const glm::vec2& p : {glm::vec2(0.2f, 0.62f), glm::vec2(0.5f, 0.7f), glm::vec2(0.74f, 0.66f),
                             glm::vec2(0.52f, 0.4f)})
    paintStroke(
        target,
        {at(p.x, p.y) - glm::vec3(0, 0, 0.005f), at(p.x + 0.005f, p.y) - glm::vec3(0, 0, 0.005f)},
        spot, random);
}

// A dark chart: bars in cream and ochre, a red line over them.
void paintChartScreen(StrokeObject& target, float left, float bottom, float right, float top,
                      ArtRandom& random) {
  fillRect(target, left, bottom, right, top, 0xFF24303F, 0.1f, random);
  const float w = right - left, h = top - bottom;
  auto at = [&](float u, float v) { return onSign(left + u * w, bottom + v * h, 0.01f); };
  const float heights[] = {0.35f, 0.5f, 0.42f, 0.62f, 0.55f, 0.75f};
  for (int i = 0; i < 6; ++i) {
    // Six bars, evenly placed from u = 0.15 to 0.85.
    const float u = 0.15f + 0.14f * static_cast<float>(i);
    // Colours alternate by index: odd bars take the first colour, even ones the second.
    const BrushStyle bar =
        BrushStyle(i % 2 ? 0xFFE8C47A : 0xFFE9E1CF, 0.026f).taper(1, 1).values(0.04f);
    // Bars rise from v = 0.12 by 0.8 of their height; the tallest (0.75) ends at v = 0.72.
    paintStroke(target, {at(u, 0.12f), at(u, 0.12f + heights[i] * 0.8f)}, bar, random);
  }
  const BrushStyle line = BrushStyle(0xFFD0503C, 0.009f).taper(0.7f, 0.9f);
  // The line is painted after the bars, so it crosses over them.
  paintStroke(target,
              {at(0.1f, 0.45f), at(0.3f, 0.6f), at(0.5f, 0.52f), at(0.7f, 0.78f), at(0.9f, 0.86f)},
              line, random);
}

// A small dark tag under the screens: a red light and "LIVE".
void paintLiveTag(StrokeObject& target, StrokeFont& font, ArtRandom& random) {
  const float left = 2.5f, right = 3.02f, bottom = 0.6f, top = 0.75f;
  // The tag's fill uses a smaller brush (0.06), so the 0.15-high tag still gets several rows.
  fillRect(target, left, bottom, right, top, 0xFF23252B, 0.06f, random);
  const BrushStyle light = BrushStyle(0xFFD8402E, 0.024f).spinning(0.4f).values(0.03f);
  const glm::vec3 dot = onSign(left + 0.09f, 0.5f * (bottom + top), 0.01f);
  // A tiny two-point stroke makes the round red light.
  paintStroke(target, {dot, dot + glm::vec3(0.004f, 0.002f, 0)}, light, random);
  const BrushStyle letters = BrushStyle(palette::cream, 0.011f).taper(0.8f, 0.7f).values(0.02f);
  paintLettering(target, font, "LIVE", onSign(left + 0.17f, top - 0.022f, 0.01f), 1.2f, letters,
                 random);
}

}  // namespace

// Every piece draws from one ArtRandom with a fixed seed, in a fixed order, so the output repeats
// exactly. Adding, removing or reordering a call changes every stroke after it.
std::unique_ptr<StrokeObjectGroup> paintScreens(StrokeFont& font) {
  ArtRandom random(0x5C4E);
  auto group = std::make_unique<StrokeObjectGroup>();
  // The logo goes into the group's current object; the screens and tag go into a second object
  // added after it.
  paintLogo(*group->currentObject(), font, random);
  StrokeObject& screens = *group->addObject();
  const BrushStyle glow = BrushStyle(0x2060B0B8, 0.45f).spinning(0.2f).turning(0.4f);
  paintStroke(screens, {onSign(2.2f, 1.1f, -0.05f), onSign(2.22f, 1.11f, -0.05f)}, glow, random);
  paintMapScreen(screens, 1.38f, 0.82f, 2.12f, 1.42f, random);
  // Each frame is painted after its screen's fill, so its ink lies over the fill's edges.
  paintFrame(screens, 1.38f, 0.82f, 2.12f, 1.42f, 0.014f, random);
  paintChartScreen(screens, 2.28f, 0.82f, 3.02f, 1.42f, random);
  paintFrame(screens, 2.28f, 0.82f, 3.02f, 1.42f, 0.014f, random);
  paintLiveTag(screens, font, random);
  return group;
}
