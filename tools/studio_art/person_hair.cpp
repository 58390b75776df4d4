// Hair, where character lives: a dark mass first, then many long flowing
// strokes in two or three tones over it, lit from the upper left.
#include <algorithm>
#include <cmath>

#include "brush.h"
#include "person_parts.h"
#include "shapes.h"

namespace {

// A point on the skull's outline at `angle`, pushed out by `out`.
glm::vec3 aroundSkull(const Landmarks& at, float angle, float out, float z = 0.01f) {
  return {at.head.x + (at.headRx + out) * std::cos(angle),
          at.head.y + (at.headRy + out) * std::sin(angle), z};
}

// Tone of a strand: lighter towards the upper left.
uint32_t strandTone(const PersonLook& look, float x, float y, const Landmarks& at,
                    ArtRandom& random) {
  const float light = 0.5f - 3.5f * x + 3.0f * (y - at.head.y) + random.jitter(0.35f);
  if (light > 0.75f) return look.hairLight;
  if (light > 0.2f) return look.hair;
  return mixColour(look.hair, look.hairDark, 0.6f);
}

// Silver hair combed back from a side parting: a dome a little above the
// skull, strands fanning from the hairline up to its edge, short over the
// ears, the temples a little receded.
void paintSweptBack(StrokeObject& target, const PersonLook& look, const Landmarks& at,
                    ArtRandom& random) {
  const float part = -0.042f;
  auto hairline = [&](float x) {
    const float u = x / at.headRx;
    return glm::vec3(x, at.browY + 0.056f - 0.05f * u * u + 0.004f * std::cos(u * 6),
                     -0.075f * std::sqrt(std::max(0.1f, 1 - u * u)));
  };
  // The dome's edge, higher over the parting where the hair lifts.
  auto silhouette = [&](float angle) {
    const float lift = 0.012f * std::exp(-8 * (angle - kPi * 0.58f) * (angle - kPi * 0.58f));
    return aroundSkull(at, angle, 0.012f + lift);
  };
  // The mass under the strands, along the middle of the band.
  const BrushStyle mass = BrushStyle(look.hairDark, 0.022f)
                              .to(look.hair)
                              .taper(0.6f, 0.6f)
                              .shaky(0.002f)
                              .spinning(0.02f);
  Points band;
  for (float a : {0.9f, 0.75f, 0.6f, 0.45f, 0.3f, 0.12f}) {
    const glm::vec3 edge = silhouette(kPi * a);
    const glm::vec3 front = hairline(std::clamp(edge.x * 0.95f, -0.09f, 0.09f));
    band.push_back(0.5f * (edge + front));
  }
  paintStroke(target, band, mass, random);
  Points crown;
  for (float a : {0.85f, 0.7f, 0.55f, 0.4f, 0.25f, 0.15f})
    crown.push_back(aroundSkull(at, kPi * a, -0.004f));
  paintStroke(target, crown, mass, random);
  // Strands right of the parting: from the hairline up and over to the right.
  const int strands = 12;
  for (int i = 0; i < strands; ++i) {
    const float t =
        (static_cast<float>(i) + random.range(0.2f, 0.8f)) / static_cast<float>(strands);
    const glm::vec3 start = hairline(part + t * (at.headRx * 0.9f - part));
    const glm::vec3 end =
        silhouette(kPi * (0.55f - 0.5f * std::pow(t, 0.8f)) + random.jitter(0.03f));
    const glm::vec3 mid = 0.5f * (start + end) + glm::vec3(-0.008f, 0.012f * (1 - t) + 0.004f, 0);
    const glm::vec3 tail = end + glm::vec3(0.006f * t, -0.012f - 0.02f * t, 0.01f);
    const uint32_t tone = strandTone(look, mid.x, mid.y, at, random);
    const BrushStyle strand = BrushStyle(tone, random.range(0.004f, 0.007f))
                                  .to(mixColour(tone, look.hairDark, 0.35f))
                                  .taper(0.35f, 0.25f);
    paintStroke(target, {start, mid, end, tail}, strand, random);
  }
  // Left of the parting: strands fan from the parting down to the temple.
  const glm::vec3 partFront = hairline(part);
  const glm::vec3 partBack = silhouette(kPi * 0.56f);
  const int left = 5;
  for (int i = 0; i < left; ++i) {
    const float t = (static_cast<float>(i) + random.range(0.2f, 0.8f)) / static_cast<float>(left);
    const glm::vec3 start = partFront + t * (partBack - partFront);
    const glm::vec3 end =
        silhouette(kPi * (0.95f - 0.12f * t) + random.jitter(0.02f)) + glm::vec3(0.006f, 0, 0);
    const glm::vec3 mid = 0.5f * (start + end) + glm::vec3(-0.006f, 0.012f, 0);
    const uint32_t tone = strandTone(look, mid.x, mid.y, at, random);
    const BrushStyle strand = BrushStyle(tone, random.range(0.005f, 0.0075f))
                                  .to(mixColour(tone, look.hairDark, 0.3f))
                                  .taper(0.5f, 0.3f);
    paintStroke(target, {start, mid, end}, strand, random);
  }
  // Short over the ears.
  for (float side : {-1.0f, 1.0f}) {
    for (int i = 0; i < 2; ++i) {
      const float a = kPi * (side < 0 ? 0.9f + 0.05f * static_cast<float>(i)
                                      : 0.1f - 0.05f * static_cast<float>(i));
      const glm::vec3 top = aroundSkull(at, a, 0.004f);
      const BrushStyle sideHair =
          BrushStyle(look.hair, 0.0045f).to(look.hairDark).taper(0.6f, 0.3f);
      paintStroke(target,
                  {top, top + glm::vec3(side * 0.002f, -0.025f, 0.005f),
                   top + glm::vec3(-side * 0.002f, -0.04f, 0.01f)},
                  sideHair, random);
    }
  }
}

// Thick dark hair with life in it: a dark volume standing above the skull,
// locks flowing out from the crown in two tones and flicking at their ends,
// a few light strands where the light falls, a fringe swept to one side.
void paintTousled(StrokeObject& target, const PersonLook& look, const Landmarks& at,
                  ArtRandom& random) {
  const float crownY = at.head.y + at.headRy;
  const BrushStyle mass = BrushStyle(look.hairDark, 0.034f)
                              .to(look.hair)
                              .taper(0.8f, 0.8f)
                              .shaky(0.003f)
                              .spinning(0.03f);
  paintStroke(target,
              {aroundSkull(at, kPi * 0.95f, 0.0f), aroundSkull(at, kPi * 0.7f, 0.02f),
               aroundSkull(at, kPi * 0.4f, 0.025f), aroundSkull(at, kPi * 0.08f, 0.005f)},
              mass, random);
  paintStroke(target,
              {{-0.07f, at.browY + 0.045f, -0.06f},
               {0.0f, at.browY + 0.06f, -0.08f},
               {0.07f, at.browY + 0.05f, -0.06f}},
              mass, random);
  // Locks from the crown out past the skull, each ending in a flick.
  const int locks = 16;
  for (int i = 0; i < locks; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(locks - 1);
    const float angle = kPi * (1.02f - 1.04f * t) + random.jitter(0.05f);
    const glm::vec3 root{0.01f + random.jitter(0.025f), crownY - 0.02f + random.jitter(0.012f),
                         -0.02f};
    const glm::vec3 out = aroundSkull(at, angle, random.range(0.015f, 0.04f));
    const float curl = (t < 0.5f ? -1.0f : 1.0f) * random.range(0.006f, 0.018f);
    const glm::vec3 mid = 0.5f * (root + out) + glm::vec3(0, random.range(0.01f, 0.022f), -0.02f);
    const glm::vec3 flick = out + glm::vec3(curl, -random.range(0.008f, 0.022f), 0.005f);
    const uint32_t tone = strandTone(look, out.x, out.y, at, random);
    const BrushStyle lock = BrushStyle(tone, random.range(0.0035f, 0.0065f))
                                .to(mixColour(tone, look.hairDark, 0.4f))
                                .taper(0.7f, 0.15f);
    paintStroke(target, {root, mid, out, flick}, lock, random);
  }
  // Light strands on the upper left.
  for (int i = 0; i < 4; ++i) {
    const float angle = kPi * (0.62f + 0.08f * static_cast<float>(i));
    const glm::vec3 from = aroundSkull(at, angle - 0.25f, -0.02f, -0.04f);
    const glm::vec3 to = aroundSkull(at, angle + 0.05f, 0.012f);
    const BrushStyle shine = BrushStyle(look.hairLight, 0.0035f).taper(0.4f, 0.2f);
    paintStroke(target, {from, 0.5f * (from + to) + glm::vec3(0, 0.012f, -0.01f), to}, shine,
                random);
  }
  // A fringe falling over the forehead, swept to the viewer's right.
  for (int i = 0; i < 5; ++i) {
    const float x = -0.055f + 0.026f * static_cast<float>(i) + random.jitter(0.004f);
    const glm::vec3 top{x - 0.015f, crownY - 0.015f, -0.07f};
    const glm::vec3 mid{x + 0.006f, at.browY + 0.045f, -0.095f};
    const glm::vec3 tip{x + 0.026f + random.jitter(0.006f),
                        at.browY + 0.022f + random.jitter(0.008f), -0.09f};
    const uint32_t tone = strandTone(look, x, mid.y, at, random);
    const BrushStyle lock =
        BrushStyle(tone, random.range(0.005f, 0.0075f)).to(look.hairDark).taper(0.7f, 0.2f);
    paintStroke(target, {top, mid, tip}, lock, random);
  }
  // Over the ears.
  for (float side : {-1.0f, 1.0f}) {
    for (int i = 0; i < 2; ++i) {
      const glm::vec3 top = aroundSkull(at,
                                        side < 0 ? kPi * (0.9f + 0.05f * static_cast<float>(i))
                                                 : kPi * (0.1f - 0.05f * static_cast<float>(i)),
                                        0.012f);
      const BrushStyle lock = BrushStyle(look.hair, 0.007f).to(look.hairDark).taper(0.7f, 0.3f);
      paintStroke(target,
                  {top, top + glm::vec3(side * 0.01f, -0.03f, 0),
                   top + glm::vec3(side * 0.002f, -0.05f, 0)},
                  lock, random);
    }
  }
}

}  // namespace

void paintBackHair(StrokeObject& target, const PersonLook& look, const Landmarks& at,
                   ArtRandom& random) {
  if (look.hairStyle != HairStyle::Tousled) return;
  // The volume behind the head that the locks stand out from.
  const BrushStyle volume = BrushStyle(look.hairDark, 0.045f).taper(0.7f, 0.7f).shaky(0.004f);
  paintStroke(target,
              ellipseArc(at.head + glm::vec3(0, 0.01f, 0.03f), at.headRx + 0.005f,
                         at.headRy - 0.01f, kPi * 1.15f, kPi * -0.15f, 5),
              volume, random);
}

void paintHair(StrokeObject& target, const PersonLook& look, const Landmarks& at,
               ArtRandom& random) {
  if (look.hairStyle == HairStyle::SweptBack)
    paintSweptBack(target, look, at, random);
  else
    paintTousled(target, look, at, random);
}
