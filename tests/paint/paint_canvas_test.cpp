/*
 * Exercises PaintCanvas through a StrokeRenderer: view culling and per-frame view-space values,
 * the split of visible strokes between two painters, where dabs land on a CanvasSurface's 1024 x
 * 512 target, long strokes spread over several draws, the stroke and point rings behind newStroke
 * and appendPoint, and the read/write round trip. Every paint goes through the fixture helper,
 * which sets the camera and then brackets paintStrokes with beginStrokes and endStrokes. Pixel
 * tests begin the surface before painting, read its render target back afterwards and find the
 * expected dabs with canvasPixel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "canvas_fixture.h"
#include "net/kuler.h"
#include "paint/canvas_surface.h"
#include "paint/paint_canvas.h"
#include "paint/stroke_renderer.h"
#include "render/data_path.h"
#include "serializer/serializer.h"

namespace {

// The camera at the origin looking along +z, y up.
Waypoint forwardCamera() {
  Waypoint camera;
  camera.d = {0, 0, 1};
  camera.u = {0, 1, 0};
  return camera;
}

class PaintCanvasTest : public CanvasTest {
 protected:
  // setCamera runs first so that the renderer.view() handed to paintStrokes is this camera's view.
  void paint(PaintCanvas& canvas, const Waypoint& camera = forwardCamera()) {
    renderer.setCamera(camera);
    renderer.beginStrokes();
    canvas.paintStrokes(renderer, renderer.view(), 0);
    renderer.endStrokes();
  }

  StrokeRenderer renderer;
};

// Where the camera of forwardCamera() puts a point on the 1024 x 512
// canvas, worked out by hand from the field of view and the aspect ratio.
glm::ivec2 canvasPixel(const glm::vec3& p) {
  // Takes 0.785 rad as the vertical view angle and 2:1 as the aspect, so the visible half-width at
  // depth z is twice halfHeight. Example: upperLeft (-1.2, 0.5, 3) gives halfHeight ≈ 1.241, x ≈
  // -0.484 and y ≈ 0.403, so the pixel is about (264, 152), truncated toward zero.
  const float halfHeight = std::tan(0.785f / 2) * p.z;
  const float x = p.x / (2 * halfHeight), y = p.y / halfHeight;
  return {static_cast<int>((x + 1) / 2 * 1024), static_cast<int>((1 - y) / 2 * 512)};
}

}  // namespace

TEST_F(PaintCanvasTest, StrokesOutsideTheViewAreNotPainted) {
  struct Case {
    const char* what;
    glm::vec3 from, to;
    bool visible;
  } cases[] = {
      {"in the middle", {-0.5f, 0, 5}, {0.5f, 0.2f, 5}, true},
      {"beyond the far limit", {0, 0, 30}, {0.5f, 0, 31}, false},
      {"left of the view", {-100, 0, 5}, {-90, 0, 5}, false},
      {"above the view", {0, 50, 5}, {0, 60, 5}, false},
      {"straddling the left edge", {-100, 0, 5}, {0, 0, 5}, true},
      {"reaching in from beyond the far limit", {0, 0, 10}, {0, 0, 40}, true},
  };
  // Ten stroke slots of eight points each hold all eight strokes added below, so none is dropped
  // and strokes()[i] lines up with cases[i].
  PaintCanvas canvas(10, 8);
  for (const Case& c : cases) canvas.addStroke(makeStroke({c.from, c.to}));
  auto dead = makeStroke({{0, 0, 5}, {0.1f, 0, 5}});
  dead->alive = false;
  canvas.addStroke(dead);
  canvas.addStroke(std::make_shared<Stroke>(4));  // no points
  paint(canvas);

  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(canvas.strokes()[i]->visible, cases[i].visible) << cases[i].what;
  // The dead stroke sits in the middle of the view yet is not visible, and neither it nor the
  // empty stroke counts among the three visible strokes, which are the three true cases.
  EXPECT_FALSE(dead->visible);
  EXPECT_EQ(canvas.visibleStrokes().size(), 3u);
}

TEST_F(PaintCanvasTest, ViewSpaceCentreAndDepthDoNotCompoundFromFrameToFrame) {
  PaintCanvas canvas(4, 8);
  auto stroke = makeStroke({{1, 0, 5}, {3, 1, 6}});
  canvas.addStroke(stroke);
  Waypoint camera = forwardCamera();
  camera.p = {0, 0, -2};
  // View space puts the camera at the origin, so a camera z of -2 adds 2 to every z: the world
  // midpoint (2, 0.5, 5.5) becomes (2, 0.5, 7.5), and depth 8 matches the farther point's 6 + 2.
  // Painting three frames checks that these values are worked out afresh from the stroke each time
  // rather than shifted again.
  for (int frame = 0; frame < 3; ++frame) {
    paint(canvas, camera);
    ASSERT_TRUE(stroke->visible);
    EXPECT_NEAR(stroke->centre.x, 2.0f, 1e-5) << "frame " << frame;
    EXPECT_NEAR(stroke->centre.y, 0.5f, 1e-5) << "frame " << frame;
    EXPECT_NEAR(stroke->centre.z, 7.5f, 1e-5) << "frame " << frame;
    EXPECT_NEAR(stroke->depth, 8.0f, 1e-5);
  }
}

TEST_F(PaintCanvasTest, VisibleStrokesAlternateBetweenThePainters) {
  PaintCanvas canvas(4, 8);
  for (int i = 0; i < 3; ++i) canvas.addStroke(makeStroke({{-0.1f, 0, 3}, {0.1f, 0, 3}}));
  canvas.strokes()[2]->rotationMul = 1.5f;
  canvas.rotationClock = 2.0f;
  paint(canvas);
  // A painted strokes 0 and 2, B stroke 1; each moved on once per stroke.
  EXPECT_EQ(canvas.painterA().ringIndex(), 2);
  EXPECT_EQ(canvas.painterB().ringIndex(), 1);
  // The offsets equal rotationClock times the rotationMul of each painter's last stroke: A last
  // painted stroke 2, 2.0 × 1.5 = 3.0, and B's 2.0 means stroke 1 scales the clock by 1.
  EXPECT_FLOAT_EQ(canvas.painterA().rotationOffset, 3.0f);
  EXPECT_FLOAT_EQ(canvas.painterB().rotationOffset, 2.0f);
}

TEST_F(PaintCanvasTest, DabsLandWhereTheCameraPutsThemNewestOnTop) {
  CanvasSurface surface(ember::dataPath("textures/canvas4.jpg"));
  PaintCanvas canvas(8, 8);
  auto brush = whiteBrush();
  // One dab each (the step reaches the second point at once).
  auto addDab = [&](const glm::vec3& p, uint32_t colour) {
    auto stroke = makeStroke({p, p}, colour, 0.02f);
    stroke->dabStep = 1;
    stroke->texture = brush;
    canvas.addStroke(stroke);
  };
  const glm::vec3 upperLeft(-1.2f, 0.5f, 3), lowerRight(1.5f, -0.6f, 4);
  addDab(upperLeft, 0xFFFF0000);
  addDab(lowerRight, 0xFF00FF00);
  // Three dabs on one spot: the third (painter A's second) is newest.
  const glm::vec3 middle(0.3f, 0.2f, 2);
  addDab(middle, 0xFF0000FF);
  addDab(middle, 0xFFFFFF00);
  addDab(middle, 0xFFFF00FF);

  // The surface is begun with the built-in palette before painting, so the dabs go into the render
  // target that is read back below.
  surface.beginCanvas(ember::builtInPalette());
  paint(canvas);
  const std::vector<uint32_t> pixels = targetPixels(*surface.renderTarget());
  // Pixels are read row by row with 1024 per row, the layout canvasPixel's coordinates assume.
  auto at = [&](glm::ivec2 p) { return pixels[p.y * 1024 + p.x]; };
  EXPECT_TRUE(nearColour(0xFFFF0000, at(canvasPixel(upperLeft))));
  EXPECT_TRUE(nearColour(0xFF00FF00, at(canvasPixel(lowerRight))));
  // Of the three dabs on middle, the last one added must show there, so a later stroke covers an
  // earlier one even when the two are painted by different painters.
  EXPECT_TRUE(nearColour(0xFFFF00FF, at(canvasPixel(middle))));
  // Not mirrored: the paper (alpha 0, nothing painted) across both axes.
  const glm::ivec2 p = canvasPixel(upperLeft);
  // With upperLeft at about (264, 152), these read (759, 152) and (264, 359); finding upperLeft's
  // colour there instead of alpha 0 would mean an axis was flipped.
  EXPECT_EQ(at({1023 - p.x, p.y}) >> 24, 0u);
  EXPECT_EQ(at({p.x, 511 - p.y}) >> 24, 0u);
}

// The same GL texture as `brush`, drawn on its whole square.
class UntrimmedBrush : public ember::VelaTexture {
 public:
  // Only brush's GL name and pixel size are copied into texture_, so brush must outlive this
  // object; the full width and height leave no visible-area trimming to apply.
  explicit UntrimmedBrush(const ember::VelaTexture& brush) {
    auto texture = std::make_shared<ember::GlTexture>();
    texture->name = ember::GlObject(brush.glTexture(), nullptr);  // brush deletes it
    texture->width = brush.size().width;
    texture->height = brush.size().height;
    texture_ = texture;
  }
};

TEST_F(PaintCanvasTest, DabsTrimmedToWhatTheBrushShowsPaintTheSamePixels) {
  auto brush = std::make_shared<ember::VelaTexture>(ember::dataPath("textures/brush4.tga"));
  const ember::UvRect area = brush->visibleArea();
  // Without empty rows to trim, both runs would draw the same area and the comparison below would
  // prove nothing.
  ASSERT_GT(area.v0, 0.05f) << "the shipped brush has empty rows to trim";
  // Each call builds its own surface and canvas, so both runs start from the same blank target and
  // paint the same two strokes.
  auto paintWith = [&](const TextureRef& texture) {
    CanvasSurface surface(ember::dataPath("textures/canvas4.jpg"));
    PaintCanvas canvas(2, 8);
    // Big dabs turning as they go, crossing each other.
    auto sweep = makeStroke({{-0.8f, -0.3f, 3}, {0.1f, 0.4f, 3}, {0.9f, -0.2f, 3}}, 0xC0E03020, 0.3f);
    sweep->dabStep = 0.05f;
    sweep->rotationStep = 0.37f;
    sweep->texture = texture;
    auto across = makeStroke({{-0.6f, 0.5f, 2.5f}, {0.7f, -0.5f, 2.5f}}, 0x904060F0, 0.2f);
    across->dabStep = 0.04f;
    across->rotationStep = -0.21f;
    across->texture = texture;
    canvas.addStroke(sweep);
    canvas.addStroke(across);
    surface.beginCanvas(ember::builtInPalette());
    paint(canvas);
    return targetPixels(*surface.renderTarget());
  };
  const std::vector<uint32_t> trimmed = paintWith(brush);
  const std::vector<uint32_t> whole = paintWith(std::make_shared<UntrimmedBrush>(*brush));
  ASSERT_EQ(trimmed.size(), whole.size());
  int painted = 0, differing = 0;
  for (size_t i = 0; i < whole.size(); ++i) {
    painted += (whole[i] >> 24) != 0;
    // Interpolation may round a last bit differently.
    differing += !nearColour(whole[i], trimmed[i], 1);
  }
  // Counting painted pixels guards against both runs passing by painting nothing: more than 20000
  // of the 1024 × 512 pixels must carry alpha.
  EXPECT_GT(painted, 20000);
  EXPECT_EQ(differing, 0);
}

TEST_F(PaintCanvasTest, StrokeLongerThanOneDrawIsPaintedToItsEnd) {
  CanvasSurface surface(ember::dataPath("textures/canvas4.jpg"));
  PaintCanvas canvas(4, 8);
  // 300 points at a step of 0.012: about 25000 dabs, five runs of one
  // painter, more than its four buffers hold at once.
  std::vector<glm::vec3> points;
  for (int i = 0; i < 300; ++i) points.push_back({-1.0f + 2.0f * i / 299, 0.3f, 3});
  auto line = makeStroke(points, 0xFFFF0000, 0.02f);
  line->dabStep = 0.012f;
  line->texture = whiteBrush();
  canvas.addStroke(line);
  // A second stroke after the long one checks that painting continues past the long stroke's last
  // run; below keeps the default dabStep.
  auto below = makeStroke({{-1, -0.3f, 3}, {1, -0.3f, 3}}, 0xFF0000FF, 0.06f);
  below->texture = line->texture;
  canvas.addStroke(below);

  surface.beginCanvas(ember::builtInPalette());
  paint(canvas);
  const std::vector<uint32_t> pixels = targetPixels(*surface.renderTarget());
  // The point at x = 0.97 lies near the end of the line, so it is painted only if the final run
  // happens.
  for (float x : {-0.98f, 0.0f, 0.97f}) {
    const glm::ivec2 p = canvasPixel({x, 0.3f, 3});
    EXPECT_TRUE(nearColour(0xFFFF0000, pixels[p.y * 1024 + p.x])) << "x " << x;
  }
  for (float x : {-0.9f, 0.0f, 0.9f}) {
    const glm::ivec2 q = canvasPixel({x, -0.3f, 3});
    EXPECT_TRUE(nearColour(0xFF0000FF, pixels[q.y * 1024 + q.x])) << "x " << x;
  }
}

TEST_F(PaintCanvasTest, NewStrokeBringsBackTheOldestDeadStroke) {
  // Three stroke slots of ten points each; capacity() shows that newStroke sizes its strokes by
  // the second argument.
  PaintCanvas canvas(3, 10);
  auto first = canvas.newStroke();
  auto second = canvas.newStroke();
  EXPECT_EQ(first->capacity(), 10u);
  first->appendPoint({});
  second->appendPoint({});
  first->alive = false;
  second->alive = false;
  // With both strokes dead, the one made earlier is reused first, emptied and marked alive, and no
  // slot is added.
  EXPECT_EQ(canvas.newStroke(), first);
  EXPECT_TRUE(first->alive);
  EXPECT_EQ(first->pointCount(), 0u);
  EXPECT_EQ(canvas.strokes().size(), 2u);

  EXPECT_EQ(canvas.newStroke(), second);

  // No dead stroke left: new ones, and a full ring forgets its oldest.
  canvas.newStroke();
  auto fourth = canvas.newStroke();
  EXPECT_EQ(canvas.strokes().size(), 3u);
  EXPECT_EQ(canvas.strokes().front(), second);
  EXPECT_EQ(canvas.strokes().back(), fourth);
}

TEST_F(PaintCanvasTest, TrailCanvasKeepsTheFiveNewestPositions) {
  // One stroke of five points: appending x = 0 to 6 drops 0 and 1, so the first point kept is 2
  // and the last is 6.
  PaintCanvas trail(1, 5);
  auto stroke = trail.newStroke();
  for (int i = 0; i < 7; ++i) {
    StrokePoint point;
    point.x = static_cast<float>(i);
    stroke->appendPoint(point);
  }
  EXPECT_EQ(trail.strokes().size(), 1u);
  ASSERT_EQ(stroke->pointCount(), 5u);
  EXPECT_EQ(stroke->pointAt(0).x, 2.0f);
  EXPECT_EQ(stroke->pointAt(4).x, 6.0f);
}

TEST_F(PaintCanvasTest, ReadTakesOnlyStrokeChildrenAndWriteGivesThemBack) {
  PaintCanvas canvas(8, 16);
  // This stroke does not survive read: the count of two below shows that read replaces the canvas
  // contents rather than adding to them.
  canvas.addStroke(makeStroke({{9, 9, 9}}));
  Serializer::DocumentMemoryReader document(R"(<canvas>
      <stroke><p><x>1</x><c>#FF112233</c></p><p><x>2</x></p></stroke>
      <p><x>5</x></p>
      <stroke><p><y>3</y><s>0.5</s></p></stroke>
    </canvas>)");
  canvas.read(*document.getChild("canvas"));
  // Two, not three: the bare <p> directly under <canvas> is skipped because it is not a <stroke>.
  ASSERT_EQ(canvas.strokes().size(), 2u);
  EXPECT_EQ(canvas.strokes()[0]->pointCount(), 2u);
  EXPECT_EQ(canvas.strokes()[0]->pointAt(0).colour, 0xFF112233u);
  EXPECT_EQ(canvas.strokes()[1]->pointAt(0).y, 3.0f);

  Serializer::DocumentWriter writer;
  // write emits what read took in, so a second canvas reading the text gets the same points back,
  // including the size from <s>.
  canvas.write(*writer.createChild("canvas"));
  Serializer::DocumentMemoryReader again(writer.text());
  PaintCanvas copy(8, 16);
  copy.read(*again.getChild("canvas"));
  ASSERT_EQ(copy.strokes().size(), 2u);
  EXPECT_EQ(copy.strokes()[0]->pointAt(1).x, 2.0f);
  EXPECT_EQ(copy.strokes()[1]->pointAt(0).size, 0.5f);
}
