// Beside the anchor: the banner that carries the headline and, below it,
// the picture board whose prints show the story's picture. All in the news
// wall's own space, the headline's pen at the origin.
#include <cmath>

#include "art_random.h"
#include "brush.h"
#include "palette.h"
#include "set_pieces.h"
#include "shapes.h"
#include "studio_layout.h"

namespace {

// One print: a stroke of two points close together, so its twenty dabs
// stack into a slightly fanned pile of the same picture with the last one,
// on top, at `tilt`. The brush turns the picture half a turn: a dab's
// texture runs right to left and bottom to top.
struct Print {
  glm::vec2 offset;  // from the board's centre
  float halfSize;
  float tilt;  // radians, counter-clockwise
};
constexpr Print kPrints[] = {{{-0.17f, 0.09f}, 0.19f, 0.11f},
                             {{0.18f, -0.08f}, 0.18f, -0.09f},
                             {{0.0f, 0.0f}, 0.27f, -0.03f}};
constexpr float kFan = 0.005f;  // turn between two dabs of a print

glm::vec3 onBoard(float dx, float dy, float out) {
  return layout::boardCentre + glm::vec3(dx, dy, -out);
}

}  // namespace

std::unique_ptr<StrokeObjectGroup> paintNewsWall() {
  ArtRandom random(0x4E57);
  auto group = std::make_unique<StrokeObjectGroup>();
  StrokeObject& banner = *group->currentObject();
  // The banner: a pale band with a red tag at its head, long enough for a
  // long word.
  const glm::vec3 pen{0.0f, 0.0f, 0.03f};
  const float length = 2.3f;
  const BrushStyle band =
      BrushStyle(0xB8F6F1E6, 0.085f).taper(0.95f, 0.95f).spinning(0.008f).values(0.01f);
  paintStroke(banner,
              {pen + glm::vec3(-0.16f, -0.07f, 0), pen + glm::vec3(length * 0.5f, -0.065f, 0),
               pen + glm::vec3(length, -0.07f, 0)},
              band, random);
  const BrushStyle tag = BrushStyle(palette::brickRed, 0.045f).taper(1, 1).values(0.02f);
  paintStroke(banner,
              {pen + glm::vec3(-0.1f, 0.02f, -0.005f), pen + glm::vec3(-0.1f, -0.16f, -0.005f)},
              tag, random);

  StrokeObject& board = *group->addObject();
  const float w = layout::boardHalfWidth, h = layout::boardHalfHeight;
  // Cork in broad strokes, then a dark frame.
  for (int i = 0; i < 5; ++i) {
    const float y = -h + 0.08f + (2 * h - 0.16f) * static_cast<float>(i) / 4.0f;
    const BrushStyle cork = BrushStyle(i % 2 ? 0xFFB39772 : 0xFFA88B66, 0.1f)
                                .taper(0.95f, 0.95f)
                                .spinning(0.03f)
                                .values(0.05f);
    paintStroke(board,
                {onBoard(-w + 0.07f, y, 0), onBoard(0, y + random.jitter(0.02f), 0),
                 onBoard(w - 0.07f, y, 0)},
                cork, random);
  }
  const BrushStyle frame = BrushStyle(0xFF3A2E26, 0.02f).taper(0.95f, 0.95f).values(0.03f);
  paintStroke(board, {onBoard(-w, -h, 0.01f), onBoard(-w, h, 0.01f)}, frame, random);
  paintStroke(board, {onBoard(w, -h, 0.01f), onBoard(w, h, 0.01f)}, frame, random);
  paintStroke(board, {onBoard(-w - 0.02f, h, 0.01f), onBoard(w + 0.02f, h, 0.01f)}, frame, random);
  paintStroke(board, {onBoard(-w - 0.02f, -h, 0.01f), onBoard(w + 0.02f, -h, 0.01f)}, frame,
              random);
  return group;
}

std::unique_ptr<StrokeObjectGroup> paintBoardPrints() {
  ArtRandom random(0x9121);
  auto group = std::make_unique<StrokeObjectGroup>();
  StrokeObject& prints = *group->currentObject();
  for (const Print& print : kPrints) {
    const glm::vec3 centre = onBoard(print.offset.x, print.offset.y, 0.02f);
    const BrushStyle paper = BrushStyle(0xFFFFFFFF, print.halfSize).taper(1, 1).values(0);
    auto stroke =
        paintStroke(prints, {centre + glm::vec3(-0.012f, 0.006f, 0), centre}, paper, random);
    const int dabs = dabsOf(*stroke);
    stroke->rotationStep = kFan;
    stroke->rotationStart = kPi + print.tilt - kFan * static_cast<float>(dabs);
    stroke->rotationMul = 0;  // prints stay put while the canvas's clock runs
  }
  return group;
}

std::unique_ptr<StrokeObjectGroup> paintBoardPins() {
  ArtRandom random(0x9122);
  auto group = std::make_unique<StrokeObjectGroup>();
  StrokeObject& pins = *group->currentObject();
  for (const Print& print : kPrints) {
    const float c = std::cos(print.tilt), s = std::sin(print.tilt);
    for (float side : {-1.0f, 1.0f}) {
      const glm::vec2 corner(side * print.halfSize * 0.8f, print.halfSize * 0.8f);
      const glm::vec2 at =
          print.offset + glm::vec2(c * corner.x - s * corner.y, s * corner.x + c * corner.y);
      const uint32_t colour = side < 0 ? 0xFFC8402E : 0xFFE1B446;
      const BrushStyle pin = BrushStyle(colour, 0.011f).spinning(0.4f).values(0.05f);
      const glm::vec3 p = onBoard(at.x, at.y, 0.04f);
      paintStroke(pins, {p, p + glm::vec3(0.003f, -0.002f, 0)}, pin, random);
      const BrushStyle shine = BrushStyle(0xE0FFFFFF, 0.003f).taper(1, 1).values(0);
      paintStroke(
          pins, {p + glm::vec3(-0.004f, 0.004f, -0.001f), p + glm::vec3(-0.002f, 0.005f, -0.001f)},
          shine, random);
    }
  }
  return group;
}
