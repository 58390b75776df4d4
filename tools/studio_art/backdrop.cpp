// The far layer: the wall, its window onto a city at dusk, the lights.
#include <cmath>

#include "art_random.h"
#include "brush.h"
#include "palette.h"
#include "set_pieces.h"
#include "shapes.h"
#include "studio_layout.h"

namespace {

// The window: a wide opening in the middle of the wall.
constexpr float kWindowLeft = -1.15f, kWindowRight = 1.15f;
constexpr float kWindowBottom = 0.7f, kWindowTop = 2.35f;

glm::vec3 onWall(float x, float y, float out = 0) { return {x, y, layout::backdropZ(x) - out}; }

// Tall pale panels, a little warmer or cooler than the paper.
void paintWall(StrokeObject& target, ArtRandom& random) {
  const uint32_t tints[] = {0x50C9BBA5, 0x40B8AE9E, 0x48D4C4AA, 0x40BDB3A6};
  int k = 0;
  for (float x = -3.9f; x < 3.9f; x += 0.55f, ++k) {
    if (x > kWindowLeft - 0.2f && x < kWindowRight + 0.2f) continue;
    const BrushStyle panel = BrushStyle(tints[k % 4], 0.24f).taper(0.9f, 0.9f).spinning(0.01f);
    paintStroke(target,
                {onWall(x + 0.27f, 3.2f), onWall(x + 0.28f, 1.5f), onWall(x + 0.27f, -0.05f)},
                panel, random);
  }
}

// A big pale globe painted on the wall left of the window: meridians and
// parallels in a muted teal, quiet behind the news wall.
void paintGlobe(StrokeObject& target, ArtRandom& random) {
  const glm::vec3 centre = onWall(-2.75f, 1.75f, 0.01f);
  const float r = 0.62f;
  const uint32_t line = 0x7085A5A8;
  const BrushStyle rim = BrushStyle(0x808FB0B2, 0.018f).taper(1, 1).spinning(0.01f);
  paintStroke(target, ellipseArc(centre, r, r, 0, 2 * kPi + 0.3f, 12), rim, random);
  for (float f : {-0.6f, 0.0f, 0.6f}) {
    const BrushStyle meridian = BrushStyle(line, 0.01f).taper(0.6f, 0.6f);
    paintStroke(target,
                ellipseArc(centre, r * std::fabs(f) + 0.02f, r, kPi * 0.5f,
                           kPi * (f < 0 ? 1.5f : -0.5f), 7),
                meridian, random);
  }
  for (float f : {-0.5f, 0.0f, 0.5f}) {
    const float half = r * std::sqrt(1 - f * f);
    const BrushStyle parallel = BrushStyle(line, 0.01f).taper(0.6f, 0.6f);
    paintStroke(target,
                bowedLine(centre + glm::vec3(-half, f * r, 0), centre + glm::vec3(half, f * r, 0),
                          -0.04f * (1 - std::fabs(f)), 4),
                parallel, random);
  }
}

// The sky from slate blue overhead to warm peach at the horizon, in broad
// overlapping strokes, and a low sun.
void paintSky(StrokeObject& target, ArtRandom& random) {
  const uint32_t top = 0xFF75869C, middle = 0xFFA9B0BA, horizon = 0xFFEBC09A;
  const int bands = 8;
  for (int i = 0; i < bands; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(bands - 1);
    const float y = kWindowTop - 0.1f - t * (kWindowTop - kWindowBottom - 0.3f);
    const uint32_t colour =
        t < 0.5f ? mixColour(top, middle, t * 2) : mixColour(middle, horizon, (t - 0.5f) * 2);
    const BrushStyle band =
        BrushStyle(colour, 0.125f).taper(0.9f, 0.9f).spinning(0.02f).shaky(0.015f).values(0.03f);
    paintStroke(
        target,
        {onWall(kWindowLeft + 0.08f, y, 0.02f), onWall(-0.4f, y + random.jitter(0.03f), 0.02f),
         onWall(0.4f, y + random.jitter(0.03f), 0.02f), onWall(kWindowRight - 0.08f, y, 0.02f)},
        band, random);
  }
  const BrushStyle glow = BrushStyle(0x50F4C98E, 0.26f).spinning(0.3f);
  paintStroke(target, {onWall(0.62f, 1.05f, 0.03f), onWall(0.64f, 1.07f, 0.03f)}, glow, random);
  const BrushStyle sun = BrushStyle(0xE8F6D49A, 0.065f).spinning(0.35f);
  paintStroke(target, {onWall(0.62f, 1.05f, 0.035f), onWall(0.63f, 1.06f, 0.035f)}, sun, random);
}

// Buildings against the sky, laid with the bristles across so that they
// read as floors: a paler far row, a darker near row with lit windows; tall
// on the left, low on the right where the sun sets.
void paintSkyline(StrokeObject& target, ArtRandom& random) {
  struct Row {
    uint32_t colour;
    float out;
    float heightLeft, heightRight;
  };
  const Row rows[] = {{0xFF8E95A6, 0.04f, 0.95f, 0.5f}, {0xFF3C475B, 0.05f, 0.7f, 0.26f}};
  for (const Row& row : rows) {
    const bool near = row.out > 0.045f;
    float x = kWindowLeft + 0.02f;
    while (x < kWindowRight - 0.06f) {
      const float half = random.range(0.06f, 0.11f);
      const float t = (x - kWindowLeft) / (kWindowRight - kWindowLeft);
      const float height =
          (row.heightLeft + (row.heightRight - row.heightLeft) * t) * random.range(0.55f, 1.1f);
      const float cx = std::fmin(x + half, kWindowRight - half - 0.03f);
      const BrushStyle building =
          BrushStyle(row.colour, half).taper(1.0f, 1.0f).values(0.08f).across();
      paintStroke(
          target,
          {onWall(cx, kWindowBottom + 0.03f, row.out), onWall(cx, kWindowBottom + height, row.out)},
          building, random);
      if (near && height > 0.25f) {
        // Lit windows: dabs far enough apart to stay dots.
        const BrushStyle lights = BrushStyle(0xD8F2C46A, 0.007f).taper(1, 1).values(0.1f).dotted();
        for (float dx : {random.range(-0.4f, 0.4f)}) {
          const float lx = cx + dx * half;
          paintStroke(target,
                      {onWall(lx, kWindowBottom + 0.08f, row.out + 0.005f),
                       onWall(lx, kWindowBottom + height - 0.06f, row.out + 0.005f)},
                      lights, random);
        }
      }
      x += half * random.range(1.5f, 2.2f);
    }
  }
}

// Mullions and the frame of the window, in ink.
void paintWindowFrame(StrokeObject& target, ArtRandom& random) {
  const BrushStyle mullion = BrushStyle(palette::ink, 0.016f).taper(0.9f, 0.9f).values(0.02f);
  for (float x : {kWindowLeft, -0.38f, 0.38f, kWindowRight})
    paintStroke(target,
                {onWall(x, kWindowBottom - 0.02f, 0.06f), onWall(x, kWindowTop + 0.02f, 0.06f)},
                mullion, random);
  const BrushStyle rail = BrushStyle(palette::ink, 0.02f).taper(0.95f, 0.95f).values(0.02f);
  for (float y : {kWindowBottom, kWindowTop})
    paintStroke(target,
                {onWall(kWindowLeft - 0.02f, y, 0.06f), onWall(0, y, 0.06f),
                 onWall(kWindowRight + 0.02f, y, 0.06f)},
                rail, random);
  const BrushStyle sill = BrushStyle(0xFF8A7A66, 0.02f).taper(0.95f, 0.95f);
  paintStroke(target,
              {onWall(kWindowLeft - 0.06f, kWindowBottom - 0.045f, 0.07f),
               onWall(kWindowRight + 0.06f, kWindowBottom - 0.045f, 0.07f)},
              sill, random);
}

}  // namespace

std::unique_ptr<StrokeObjectGroup> paintBackdrop() {
  ArtRandom random(0xBAC0);
  auto group = std::make_unique<StrokeObjectGroup>();
  paintWall(*group->currentObject(), random);
  paintGlobe(*group->currentObject(), random);
  StrokeObject& window = *group->addObject();
  paintSky(window, random);
  paintSkyline(window, random);
  paintWindowFrame(window, random);
  return group;
}

std::unique_ptr<StrokeObjectGroup> paintLights() {
  ArtRandom random(0x116F);
  auto group = std::make_unique<StrokeObjectGroup>();
  StrokeObject& lights = *group->currentObject();
  // Lamps high on the wall: a wide warm glow round a bright core under a
  // dark hood. The glows turn slowly with the canvas's clock: they shimmer.
  for (float x : {-2.7f, -0.95f, 0.95f, 2.7f}) {
    const glm::vec3 lamp = onWall(x, 2.0f, 0.1f);
    const BrushStyle haze = BrushStyle(0x12F5D9A0, 0.7f).spinning(0.15f).turning(0.4f);
    paintStroke(lights, {lamp, lamp + glm::vec3(0.02f, -0.01f, 0)}, haze, random);
    const BrushStyle glow = BrushStyle(0x20F8E2B0, 0.32f).spinning(0.2f).turning(0.6f);
    paintStroke(lights, {lamp, lamp + glm::vec3(-0.01f, 0.01f, 0)}, glow, random);
    const BrushStyle core = BrushStyle(0xC0FFF3D8, 0.06f).spinning(0.3f).turning(1.0f);
    paintStroke(lights, {lamp, lamp + glm::vec3(0.005f, 0, 0)}, core, random);
    const BrushStyle hood = BrushStyle(palette::ink, 0.03f).taper(0.7f, 0.7f);
    paintStroke(lights,
                {lamp + glm::vec3(-0.06f, 0.06f, -0.01f), lamp + glm::vec3(0.06f, 0.06f, -0.01f)},
                hood, random);
  }
  // Out-of-focus lights scattered over the wall, warm and cool, clear of the
  // news wall and the logo.
  const glm::vec3 spots[] = {{-3.1f, 1.05f, 0}, {-2.45f, 2.05f, 0}, {-0.45f, 2.12f, 0},
                             {0.2f, 1.75f, 0},  {0.7f, 2.2f, 0},    {1.45f, 0.7f, 0},
                             {3.15f, 1.25f, 0}, {-2.9f, 1.55f, 0},  {2.35f, 0.62f, 0},
                             {-0.15f, 2.28f, 0}};
  int k = 0;
  for (const glm::vec3& spot : spots) {
    const uint32_t colour = (k++ % 2 == 0) ? 0x38F0C070 : 0x3470B0B8;
    const glm::vec3 at = onWall(spot.x, spot.y, 0.15f);
    const BrushStyle bokeh =
        BrushStyle(colour, random.range(0.05f, 0.1f)).spinning(0.31f).turning(0.3f);
    paintStroke(lights, {at, at + glm::vec3(0.004f, 0.003f, 0)}, bokeh, random);
  }
  return group;
}
