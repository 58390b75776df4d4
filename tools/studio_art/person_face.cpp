// The face's features: eyes with a light catch, the brows that carry the
// mood, the nose in one stroke, the lines of age or of a smile, glasses,
// a beard, and the mouth that the voice moves.
#include <cmath>

#include "brush.h"
#include "palette.h"
#include "person_parts.h"
#include "shapes.h"

namespace {

// Features sit a little proud of the skin.
constexpr float kProud = 0.004f;

// Paints one eye. `side` is -1 or 1 and only mirrors the eye's centre, so the almond, the lids and
// the glint keep the same left-to-right layout on both eyes. Strokes go white, iris, pupil, glint,
// lids, then the optional bag and creases.
void paintEye(StrokeObject& target, const PersonLook& look, const Landmarks& at, float side,
              ArtRandom& random) {
  const float cx = side * at.eyeX;
  const float cy = at.eyeY;
  const float half = 0.0135f;
  // `eyeOpen` scales the white's width and how far the lids sit from `cy`. At 0 both lids flatten
  // onto the eye line; at 0.5 the upper lid peaks 0.0031 above `cy`.
  const float open = look.eyeOpen;
  // The white, an almond.
  const BrushStyle white =
      BrushStyle(0xFFF0EBE2, 0.0052f * open).to(0xFFE0D6CA).taper(0.45f, 0.45f).values(0.02f);
  // Three points from `cx - half` to `cx + half`, with the middle raised 0.0015, give an almond
  // 0.027 wide.
  paintStroke(target,
              {at.onFace(cx - half, cy, kProud), at.onFace(cx, cy + 0.0015f, kProud),
               at.onFace(cx + half, cy, kProud)},
              white, random);
  // The iris and pupil, looking at the camera.
  const float ix = cx;
  const BrushStyle iris = BrushStyle(look.iris, 0.0068f).taper(1, 1).values(0.02f);
  // The iris, pupil and glint use third arguments of 0.005, 0.006 and 0.007 instead of `kProud`,
  // stepping each one out past the last. Each is a short vertical stroke near `cy`.
  paintStroke(target, {at.onFace(ix, cy + 0.0018f, 0.005f), at.onFace(ix, cy - 0.0012f, 0.005f)},
              iris, random);
  const BrushStyle pupil = BrushStyle(0xFF16140F, 0.0036f).taper(1, 1).values(0);
  paintStroke(target, {at.onFace(ix, cy + 0.001f, 0.006f), at.onFace(ix, cy - 0.0004f, 0.006f)},
              pupil, random);
  // The catch of the studio light, upper left.
  const BrushStyle glint = BrushStyle(0xFFFFFFFA, 0.0019f).taper(1, 1).values(0);
  // These x offsets are not multiplied by `side`, so both glints sit to the viewer's left of their
  // irises and agree with a single light from the upper left.
  paintStroke(target,
              {at.onFace(ix - 0.0022f, cy + 0.0026f, 0.007f),
               at.onFace(ix - 0.0016f, cy + 0.0022f, 0.007f)},
              glint, random);
  // Upper lid, a dark confident line running past the white; a soft lower lid.
  const BrushStyle lid = BrushStyle(palette::ink, 0.0026f).taper(0.5f, 0.35f);
  // The first point is `cx - half * 1.1` less `side * 0.001`, and the last is `cx + half * 1.15`,
  // so the upper lid overhangs the white at both ends. Its inner points sit 0.0062 and 0.0058
  // times `open` above `cy`.
  paintStroke(target,
              {at.onFace(cx - side * 0.001f - half * 1.1f, cy - 0.0005f, kProud),
               at.onFace(cx - half * 0.4f, cy + 0.0062f * open, kProud),
               at.onFace(cx + half * 0.5f, cy + 0.0058f * open, kProud),
               at.onFace(cx + half * 1.15f, cy + 0.0005f, kProud)},
              lid, random);
  // The lower lid uses `skinShadow` at alpha 0x80 and dips below `cy` by up to 0.0072 times
  // `open`, roughly mirroring the upper lid.
  const BrushStyle lower = BrushStyle(withAlpha(look.skinShadow, 0x80), 0.0016f).taper(0.3f, 0.3f);
  paintStroke(target,
              {at.onFace(cx - half * 0.5f, cy - 0.0062f * open, kProud),
               at.onFace(cx + half * 0.1f, cy - 0.0072f * open, kProud),
               at.onFace(cx + half * 0.7f, cy - 0.0052f * open, kProud)},
              lower, random);
  // The under-eye bag is drawn only with `ageLines`. Its offsets are fixed rather than scaled by
  // `open`, so it stays 0.01 to 0.0135 below the eye line.
  if (look.ageLines) {
    const BrushStyle bag = BrushStyle(withAlpha(look.skinShadow, 0x90), 0.0018f).taper(0.4f, 0.4f);
    paintStroke(
        target,
        {at.onFace(cx - half * 0.6f, cy - 0.011f, kProud), at.onFace(cx, cy - 0.0135f, kProud),
         at.onFace(cx + half * 0.8f, cy - 0.01f, kProud)},
        bag, random);
  }
  if (look.smile > 0) {
    // Laughter creases at the outer corner.
    const BrushStyle crease =
        BrushStyle(withAlpha(look.skinShadow, 0xA0), 0.0016f).taper(0.4f, 0.3f);
    // `cx` already carries the sign of `side`, so `ox` lands 1.35 half-widths out on the side away
    // from the face's centre.
    const float ox = cx + side * half * 1.35f;
    // For dy = 0.004 the crease runs from cy + 0.002 up to cy + 0.0072 while moving 0.009 outward.
    // dy = -0.004 mirrors it downward, so the two lines fan out from the corner.
    for (float dy : {0.004f, -0.004f})
      paintStroke(target,
                  {at.onFace(ox, cy + dy * 0.5f, kProud),
                   at.onFace(ox + side * 0.009f, cy + dy * 1.8f, kProud)},
                  crease, random);
  }
}

// Paints both brows, then the furrow when `frown` is positive. Each brow is four points from inner
// (0.013) to outer (0.06), mirrored by `side`, with its own lift.
void paintBrows(StrokeObject& target, const PersonLook& look, const Landmarks& at,
                ArtRandom& random) {
  // Both brows share one colour: `hairDark` pulled 20% toward ink. Each stroke then fades toward a
  // 30% mix with `hairLight`.
  const uint32_t colour = mixColour(look.hairDark, palette::ink, 0.2f);
  for (float side : {-1.0f, 1.0f}) {
    // Side -1 reads `browLiftLeft` and side 1 reads `browLiftRight`, so the two brows can sit at
    // different heights.
    const float lift = side < 0 ? look.browLiftLeft : look.browLiftRight;
    const float inner = side * 0.013f;
    const float outer = side * 0.06f;
    const BrushStyle brow = BrushStyle(colour, look.browWeight)
                                .to(mixColour(colour, look.hairLight, 0.3f))
                                .taper(0.9f, 0.35f)
                                .shaky(0.0006f);
    // The lift is weighted 0.5, 1, 0.8 and 0.3 from inner to outer point, so it raises the peak
    // most, while `frown` lowers only the inner end. For example, frown 0.003 with lift 0.002 puts
    // the inner end at browY - 0.002.
    paintStroke(target,
                {at.onFace(inner, at.browY - look.frown + lift * 0.5f, kProud),
                 at.onFace(side * 0.032f, at.browY + look.browArch + lift, kProud),
                 at.onFace(side * 0.05f, at.browY + look.browArch * 0.7f + lift * 0.8f, kProud),
                 at.onFace(outer, at.browY - 0.004f + lift * 0.3f, kProud)},
                brow, random);
  }
  // Two short strokes, from x ±0.006 at browY + 0.004 down to x ±0.004 at browY - 0.012, drawn
  // only for a positive frown.
  if (look.frown > 0) {
    // The furrow between the brows of a serious face.
    const BrushStyle furrow =
        BrushStyle(withAlpha(look.skinShadow, 0xA0), 0.0017f).taper(0.4f, 0.4f);
    for (float side : {-1.0f, 1.0f})
      paintStroke(target,
                  {at.onFace(side * 0.006f, at.browY + 0.004f, kProud),
                   at.onFace(side * 0.004f, at.browY - 0.012f, kProud)},
                  furrow, random);
  }
}

// Paints the nose with no side mirroring: a shade, the tip curve, two nostrils and a highlight.
// The shade sits at positive x and the highlight at negative x.
void paintNose(StrokeObject& target, const PersonLook& look, const Landmarks& at,
               ArtRandom& random) {
  // A soft shade down the right of the bridge, then the tip and the wings in
  // one small curve.
  const BrushStyle shade =
      BrushStyle(withAlpha(mixColour(look.skinShadow, palette::ink, 0.1f), 0x90), 0.009f)
          .taper(0.4f, 0.9f)
          .spinning(0.02f);
  // The third argument grows from 0.01 to 0.02 along the shade, moving outward from the bridge
  // toward the tip.
  paintStroke(
      target,
      {at.onFace(0.011f, at.eyeY - 0.006f, 0.01f), at.onFace(0.014f, at.noseTipY + 0.012f, 0.02f)},
      shade, random);
  // One line colour, `skinShadow` pulled 30% toward ink at alpha 0xE0, is shared by the tip and,
  // at a lower alpha, by the nostrils.
  const uint32_t line = withAlpha(mixColour(look.skinShadow, palette::ink, 0.3f), 0xE0);
  const BrushStyle tip = BrushStyle(line, 0.0034f).taper(0.4f, 0.4f);
  // Five points, lowest and with the largest third argument (0.026) at x = 0. The ends are not
  // exact mirrors: 0.018 against -0.016, and 0.008 against 0.007.
  paintStroke(target,
              {at.onFace(0.018f, at.noseTipY + 0.008f, 0.016f),
               at.onFace(0.011f, at.noseTipY - 0.002f, 0.022f),
               at.onFace(0.0f, at.noseTipY - 0.005f, 0.026f),
               at.onFace(-0.011f, at.noseTipY - 0.002f, 0.022f),
               at.onFace(-0.016f, at.noseTipY + 0.007f, 0.016f)},
              tip, random);
  const BrushStyle nostril = BrushStyle(withAlpha(line, 0xB0), 0.0032f).taper(0.8f, 0.5f);
  // Each nostril runs from x ±0.009 inward to ±0.005, just around `noseTipY`.
  for (float s : {-1.0f, 1.0f})
    paintStroke(target,
                {at.onFace(s * 0.009f, at.noseTipY + 0.001f, 0.02f),
                 at.onFace(s * 0.005f, at.noseTipY - 0.001f, 0.022f)},
                nostril, random);
  const BrushStyle highlight =
      BrushStyle(withAlpha(look.skinLight, 0xD0), 0.004f).taper(0.5f, 0.6f);
  paintStroke(target,
              {at.onFace(-0.004f, at.eyeY - 0.01f, 0.012f),
               at.onFace(-0.003f, at.noseTipY + 0.008f, 0.026f)},
              highlight, random);
}

// Lines from the nose to the mouth's corners: deeper with age, curved up
// with a smile; forehead lines for age.
void paintLines(StrokeObject& target, const PersonLook& look, const Landmarks& at,
                ArtRandom& random) {
  // This colour is shared, and the forehead line reuses it at a lower alpha of 0x70.
  const uint32_t colour = withAlpha(mixColour(look.skinShadow, palette::ink, 0.15f), 0xB0);
  // Folds appear with either `ageLines` or any positive smile.
  if (look.ageLines || look.smile > 0) {
    for (float side : {-1.0f, 1.0f}) {
      // `out` pushes the fold's lower two points outward with the smile. Smile 0.5 gives 0.005,
      // moving them to x ±0.041 and ±0.045; with smile 0 and `ageLines` they sit at ±0.036 and
      // ±0.04.
      const float out = look.smile * 0.01f;
      const BrushStyle fold = BrushStyle(colour, 0.0022f).taper(0.4f, 0.3f);
      paintStroke(target,
                  {at.onFace(side * 0.022f, at.noseTipY + 0.002f, kProud),
                   at.onFace(side * (0.036f + out), at.mouth.y + 0.012f, kProud),
                   at.onFace(side * (0.04f + out), at.mouth.y - 0.012f, kProud)},
                  fold, random);
    }
  }
  if (look.ageLines) {
    const BrushStyle forehead = BrushStyle(withAlpha(colour, 0x70), 0.0018f).taper(0.3f, 0.3f);
    // The list holds a single offset, so exactly one forehead line is drawn, 0.046 above `browY`,
    // falling 0.002 toward positive x.
    for (float y : {0.046f})
      paintStroke(target,
                  bowedLine(at.onFace(-0.04f, at.browY + y, kProud),
                            at.onFace(0.042f, at.browY + y - 0.002f, kProud), 0.004f, 3),
                  forehead, random);
  }
}

// A rounded rectangle of `count` points around (cx, cy), closed.
Points roundedFrame(const Landmarks& at, float cx, float cy, float rx, float ry, int count) {
  Points points;
  for (int i = 0; i <= count; ++i) {
    // `i` runs up to `count` inclusive, and `i % count` turns the last angle back into the first,
    // giving count + 1 points with the last equal to the first. With the 0.3 radian start and
    // count 8, no point falls on an axis.
    const float a = 2 * kPi * static_cast<float>(i % count) / static_cast<float>(count) + 0.3f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    // Raising |cos| and |sin| to 0.55 while keeping their signs squares off the ellipse: at 45
    // degrees each reaches 0.826 of its radius instead of 0.707.
    const float x = cx + rx * std::copysign(std::pow(std::fabs(c), 0.55f), c);
    const float y = cy + ry * std::copysign(std::pow(std::fabs(s), 0.55f), s);
    points.push_back(at.onFace(x, y, 0.018f));
  }
  return points;
}

// Only the landmarks shape the glasses; `look` is not read, so every wearer gets the same frame
// colour and size.
void paintGlasses(StrokeObject& target, const Landmarks& at, ArtRandom& random) {
  // Lens centres sit 0.002 below the eyes and 0.001 further out than `eyeX`.
  const float cy = at.eyeY - 0.002f;
  const BrushStyle frame = BrushStyle(0xFF2A2420, 0.0024f).taper(1, 1).values(0.02f);
  for (float side : {-1.0f, 1.0f}) {
    const float cx = side * (at.eyeX + 0.001f);
    // `count` 8 gives a closed loop of 9 points, 0.05 wide and 0.032 tall.
    paintStroke(target, roundedFrame(at, cx, cy, 0.025f, 0.016f, 8), frame, random);
    // The arm ends 0.002 outside the head's half-width at lens height. That end is a raw point at
    // z -0.01 rather than an `onFace` position.
    const float temple = side * (at.headHalfWidthAt(cy) + 0.002f);
    paintStroke(
        target,
        {at.onFace(side * (at.eyeX + 0.025f), cy + 0.008f, 0.018f), {temple, cy + 0.006f, -0.01f}},
        frame, random);
  }
  // The bridge spans x -0.012 to 0.012, 0.006 above the lens centres.
  paintStroke(target,
              bowedLine(at.onFace(-0.012f, cy + 0.006f, 0.025f),
                        at.onFace(0.012f, cy + 0.006f, 0.025f), 0.003f, 3),
              frame, random);
}

// A short dark beard along the jaw and round the mouth.
void paintBeard(StrokeObject& target, const PersonLook& look, const Landmarks& at,
                ArtRandom& random) {
  const uint32_t dark = withAlpha(look.hairDark, 0xE0);
  const BrushStyle jaw = BrushStyle(dark, 0.011f)
                             .to(withAlpha(look.hair, 0xD0))
                             .taper(0.4f, 0.8f)
                             .shaky(0.0015f)
                             .spinning(0.08f);
  for (float side : {-1.0f, 1.0f}) {
    // `ear` is the same on both passes: the head's half-width 0.03 below the eyes, pulled in by
    // 0.006.
    const float ear = at.headHalfWidthAt(at.eyeY - 0.03f) - 0.006f;
    // Each jaw stroke runs from beside the ear, down past the nose, to near the chin's centre at x
    // ±0.012.
    paintStroke(target,
                {at.onFace(side * ear, at.eyeY - 0.03f, kProud),
                 at.onFace(side * (ear - 0.006f), at.noseTipY - 0.02f, kProud),
                 at.onFace(side * 0.05f, at.chinY + 0.02f, kProud),
                 at.onFace(side * 0.012f, at.chinY + 0.006f, kProud)},
                jaw, random);
  }
  const BrushStyle chin =
      BrushStyle(dark, 0.014f).to(withAlpha(look.hair, 0xD0)).taper(0.7f, 0.7f).spinning(0.08f);
  // The chin stroke crosses from x -0.026 to 0.026, dipping to chinY + 0.01 at the centre.
  paintStroke(
      target,
      {at.onFace(-0.026f, at.chinY + 0.016f, kProud), at.onFace(0, at.chinY + 0.01f, kProud),
       at.onFace(0.026f, at.chinY + 0.016f, kProud)},
      chin, random);
  const BrushStyle moustache = BrushStyle(dark, 0.0045f).taper(0.4f, 0.4f).shaky(0.0008f);
  // Each half of the moustache starts 0.003 from the centre and drops 0.012 as it reaches x
  // ±0.036.
  for (float side : {-1.0f, 1.0f})
    paintStroke(target,
                {at.onFace(side * 0.003f, at.mouth.y + 0.02f, kProud),
                 at.onFace(side * 0.022f, at.mouth.y + 0.018f, kProud),
                 at.onFace(side * 0.036f, at.mouth.y + 0.008f, kProud)},
                moustache, random);
}

}  // namespace

// Draws the features in a fixed order: both eyes, nose, lines, the optional beard, brows, then the
// optional glasses. The mouth is not drawn here; `paintMouth` is called on its own.
void paintFeatures(StrokeObject& target, const PersonLook& look, const Landmarks& at,
                   ArtRandom& random) {
  for (float side : {-1.0f, 1.0f}) paintEye(target, look, at, side, random);
  paintNose(target, look, at, random);
  paintLines(target, look, at, random);
  if (look.beard) paintBeard(target, look, at, random);
  paintBrows(target, look, at, random);
  if (look.glasses) paintGlasses(target, at, random);
}

void paintMouth(StrokeObject& target, const PersonLook& look, const Landmarks& at,
                ArtRandom& random) {
  // Drawn with the lips a little parted on a dark line and the teeth: so
  // it stays while the other person speaks. The voice scales it about its
  // centre: squashed to closed lips, or open and wide, or narrowed round.
  const glm::vec3 c = at.mouth - glm::vec3(0, 0, 0.004f);
  const float smile = look.smile * 0.006f;
  auto loop = [&](float rx, float ry, int count) {
    Points points;
    for (int i = 0; i <= count; ++i) {
      // As in `roundedFrame`, `i % count` closes the loop by repeating the first point.
      const float a = 2 * kPi * static_cast<float>(i % count) / static_cast<float>(count);
      const float x = rx * std::cos(a);
      // The corners lift with a smile.
      const float y = ry * std::sin(a) + smile * (x / rx) * (x / rx);
      points.push_back(c + glm::vec3(x, y, 0));
    }
    return points;
  };
  const BrushStyle inside = BrushStyle(0xFF3A1517, 0.0052f).taper(1, 1).values(0.02f);
  // The dark inside is a 6-point loop at 60% of the width and 30% of the height of the lip loop.
  paintStroke(target, loop(at.mouthRx * 0.6f, at.mouthRy * 0.3f, 6), inside, random);
  const BrushStyle teeth = BrushStyle(0xFFF2EEE6, 0.003f).taper(0.6f, 0.6f).values(0.01f);
  paintStroke(target,
              {c + glm::vec3(-0.011f, 0.0045f + smile * 0.3f, -0.001f),
               c + glm::vec3(0.011f, 0.0045f + smile * 0.3f, -0.001f)},
              teeth, random);
  const BrushStyle lips = BrushStyle(look.lips, 0.0038f).taper(1, 1).values(0.02f);
  // The lips use the full `mouthRx` and `mouthRy` with 8 points and are drawn after the inside and
  // the teeth.
  paintStroke(target, loop(at.mouthRx, at.mouthRy, 8), lips, random);
}
