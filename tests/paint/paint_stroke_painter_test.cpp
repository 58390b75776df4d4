/*
 * Checks how PaintStrokePainter turns a stroke into dabs, each dab written as four PaintVertex
 * entries into its current buffer: how many dabs there are, and their rotation, corners, texture
 * coordinates, view-space centres, colour and size. Degenerate strokes, and steps that would never
 * advance, must end painting. A stroke with more dabs than StrokePainter::maxDabsPerDraw is
 * painted in runs: after a full run hasMoreDabs is true, and nextBuffer followed by paintMoreDabs
 * picks up where the run stopped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <glm/ext/matrix_transform.hpp>

#include "canvas_fixture.h"
#include "paint/paint_stroke_painter.h"

namespace {

using PainterTest = CanvasTest;

// Copies vertexCount vertices from the current buffer's vertex data; it reads only that buffer, so
// after nextBuffer it sees just the latest run.
std::vector<PaintVertex> writtenVertices(const PaintStrokePainter& painter) {
  std::vector<PaintVertex> vertices(painter.vertexCount());
  std::memcpy(vertices.data(), painter.currentBuffer()->vertexData(),
              vertices.size() * sizeof(PaintVertex));
  return vertices;
}

}  // namespace

TEST_F(PainterTest, TwoPointStrokeGivesTwentyTurningDabsAroundViewSpaceCentres) {
  PaintStrokePainter painter;
  auto stroke = makeStroke({{0, 0, 0}, {1, 2, 0}}, 0x80FF8000, 0.02f);
  const glm::mat4 view = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f, 0, 3));
  painter.paint(view, *stroke, 2.0f);

  EXPECT_EQ(painter.dabCount(), 20);
  EXPECT_EQ(painter.vertexCount(), 80);
  EXPECT_FALSE(painter.hasMoreDabs());
  const std::vector<PaintVertex> vertices = writtenVertices(painter);
  // Rotation grows by 0.015 a dab, starting with one step: dab 0 has 0.015, and dab 19 (vertices
  // 76 to 79) has 20 × 0.015 = 0.3.
  EXPECT_NEAR(vertices[0].rotation, 0.015f, 1e-6);
  EXPECT_NEAR(vertices[79].rotation, 0.3f, 1e-5);

  // Corners and texture coordinates in vertex order, one pattern per dab.
  const float corners[4][4] = {{-1, -1, 1, 0}, {1, -1, 0, 0}, {-1, 1, 1, 1}, {1, 1, 0, 1}};
  for (int k = 0; k < 4; ++k) {
    // Vertices 40 to 43 are dab 10; u runs opposite to the x corner and v runs with the y corner.
    const PaintVertex& v = vertices[40 + k];
    EXPECT_EQ(v.cornerX, corners[k][0]);
    EXPECT_EQ(v.cornerY, corners[k][1]);
    EXPECT_EQ(v.cornerZ, 0.0f);
    EXPECT_EQ(v.u, corners[k][2]);
    EXPECT_EQ(v.v, corners[k][3]);
  }
  // Dab 10 lies at u = 0.5: the sample there, moved into view space.
  const PaintVertex& middle = vertices[40];
  const StrokePoint s = stroke->sample(0.5f);
  // The view matrix translates by (0.5, 0, 3), so the centre is the sample shifted by that amount,
  // and the sample's z of 0 becomes 3.
  EXPECT_NEAR(middle.centreX, s.x + 0.5f, 1e-5);
  EXPECT_NEAR(middle.centreY, s.y, 1e-5);
  EXPECT_NEAR(middle.centreZ, 3.0f, 1e-5);
  EXPECT_EQ(middle.colour, 0x80FF8000u);
  // The size is twice the stroke's 0.02.
  EXPECT_NEAR(middle.size, 0.04f, 1e-6);
}

TEST_F(PainterTest, RotationOffsetAndStartAddToEveryDab) {
  PaintStrokePainter painter;
  auto stroke = makeStroke({{0, 0, 0}, {1, 0, 0}});
  stroke->rotationStart = 0.5f;
  painter.rotationOffset = 1.0f;
  painter.paint(glm::mat4(1.0f), *stroke, 1.0f);
  // 0.015 from the first dab's own step, plus rotationStart 0.5, plus rotationOffset 1.0.
  EXPECT_NEAR(writtenVertices(painter)[0].rotation, 1.515f, 1e-6);
}

TEST_F(PainterTest, StrokesTooShortForDabs) {
  PaintStrokePainter painter;
  painter.paint(glm::mat4(1.0f), *makeStroke({{0, 0, 0}, {1, 0, 0}}), 1.0f);
  ASSERT_EQ(painter.dabCount(), 20);

  // Without points the counts stay as they were; one point gives no dabs.
  painter.paint(glm::mat4(1.0f), Stroke(8), 1.0f);
  EXPECT_EQ(painter.dabCount(), 20);
  painter.paint(glm::mat4(1.0f), *makeStroke({{0, 0, 0}}), 1.0f);
  EXPECT_EQ(painter.dabCount(), 0);
  EXPECT_EQ(painter.vertexCount(), 0);
  EXPECT_FALSE(painter.hasMoreDabs());
}

TEST_F(PainterTest, StepsThatDoNotMoveOnEndTheStrokeInsteadOfHanging) {
  const float steps[] = {0.0f, -0.05f, std::numeric_limits<float>::quiet_NaN()};
  // Zero, negative and NaN steps each paint the first dab and then stop, since a step that does
  // not advance would keep landing on the same spot.
  for (float step : steps) {
    PaintStrokePainter painter;
    auto stroke = makeStroke({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    stroke->dabStep = step;
    painter.paint(glm::mat4(1.0f), *stroke, 1.0f);
    EXPECT_EQ(painter.dabCount(), 1) << "step " << step;
    EXPECT_FALSE(painter.hasMoreDabs()) << "step " << step;
  }
}

TEST_F(PainterTest, LongStrokeIsPaintedInRunsThatGoOnWhereTheLastStopped) {
  PaintStrokePainter painter;
  std::vector<glm::vec3> points;
  for (int i = 0; i < 300; ++i) points.push_back({0.01f * i, 0.0f, 0.0f});
  auto stroke = makeStroke(points);  // 299 segments of 20 dabs: 5980 dabs
  painter.paint(glm::mat4(1.0f), *stroke, 1.0f);
  // The first run stops at the cap; the 980 dabs left after it mean the cap is 5000 of the 5980.
  EXPECT_EQ(painter.dabCount(), StrokePainter::maxDabsPerDraw);
  ASSERT_TRUE(painter.hasMoreDabs());
  const float lastRotation = writtenVertices(painter).back().rotation;
  const float lastX = writtenVertices(painter).back().centreX;

  painter.nextBuffer();
  painter.paintMoreDabs();
  EXPECT_EQ(painter.ringIndex(), 1);
  EXPECT_EQ(painter.dabCount(), 980);
  EXPECT_FALSE(painter.hasMoreDabs());
  const std::vector<PaintVertex> rest = writtenVertices(painter);
  // The second run goes on from the next dab: one rotation step of 0.015 and one dab spacing of
  // 0.01 / 20 = 0.0005 along x beyond the first run's last vertex. Its final centre, 0.01 × 299,
  // is the end of the stroke.
  EXPECT_NEAR(rest[0].rotation - lastRotation, 0.015f, 1e-4);
  EXPECT_NEAR(rest[0].centreX - lastX, 0.0005f, 1e-5);
  EXPECT_NEAR(rest.back().centreX, 2.99f, 0.001f);
}
