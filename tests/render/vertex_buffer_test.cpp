#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstring>
#include <limits>
#include <vector>

#include "gl_fixture.h"
#include "render/arc.h"
#include "render/vertex_buffer.h"

using VertexBufferTest = RenderTest;

namespace {

// What the GL buffer holds, first vertex only.
ember::Vertex24 deviceVertex(const ember::VertexBuffer& buffer) {
  ember::Vertex24 vertex;
  glBindBuffer(GL_ARRAY_BUFFER, buffer.deviceBuffer());
  glGetBufferSubData(GL_ARRAY_BUFFER, 0, sizeof vertex, &vertex);
  return vertex;
}

void overwriteDevice(const ember::VertexBuffer& buffer) {
  const ember::Vertex24 marker{-7, -7, -7, 0x12345678, 0, 0};
  glBindBuffer(GL_ARRAY_BUFFER, buffer.deviceBuffer());
  glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof marker, &marker);
}

}  // namespace

TEST_F(VertexBufferTest, AnEditIsUploadedOnceAndAnEmptyDrawUploadsNothing) {
  ember::VertexBuffer buffer(3, ember::LAYOUT_24, ember::TRIANGLE_LIST, 24);
  buffer.setVertex24(0, {0, 0, 0, 0xFFFFFFFF, 0, 0});
  buffer.setVertex24(1, {64, 0, 0, 0xFFFFFFFF, 0, 0});
  buffer.setVertex24(2, {0, 64, 0, 0xFFFFFFFF, 0, 0});

  buffer.draw(0, 3);  // nothing drawn, nothing uploaded
  EXPECT_COLOUR(0xFF000000, pixel(2, 2));
  overwriteDevice(buffer);
  buffer.draw(0, 3);
  EXPECT_EQ(deviceVertex(buffer).colour, 0x12345678u);

  buffer.draw(1, 3);
  EXPECT_EQ(deviceVertex(buffer).colour, 0xFFFFFFFFu);
  EXPECT_COLOUR(0xFFFFFFFF, pixel(2, 2));
  overwriteDevice(buffer);
  buffer.draw(1, 3);  // no edit since: the device copy is left alone
  EXPECT_EQ(deviceVertex(buffer).colour, 0x12345678u);

  buffer.setColour(0, 0xFF00FF00);
  buffer.draw(1, 3);
  EXPECT_EQ(deviceVertex(buffer).colour, 0xFF00FF00u);
}

TEST_F(VertexBufferTest, ListsDrawAThirdOfTheVertexCountClampedToTheCapacity) {
  // Two triangles side by side; a vertex count of 5 draws only the first.
  ember::VertexBuffer buffer(6, ember::LAYOUT_24, ember::TRIANGLE_LIST, 24);
  const float corners[6][2] = {{0, 0}, {32, 0}, {0, 64}, {32, 0}, {64, 0}, {64, 64}};
  for (int i = 0; i < 6; ++i) buffer.setVertex24(i, {corners[i][0], corners[i][1], 0, 0xFFFFFFFF});
  buffer.draw(1, 5);
  EXPECT_COLOUR(0xFFFFFFFF, pixel(2, 2));
  EXPECT_COLOUR(0xFF000000, pixel(60, 10));
  buffer.draw(1, 6 + 10);  // more than the capacity: all six
  EXPECT_COLOUR(0xFFFFFFFF, pixel(60, 10));
}

TEST_F(VertexBufferTest, IndexedDrawsFollowThePrimitiveCountAndLayout44Draws) {
  ember::VertexBuffer buffer(4, ember::LAYOUT_44, ember::TRIANGLE_LIST, 44);
  buffer.createIndices(6);
  const uint16_t indices[6] = {0, 1, 2, 1, 3, 2};
  for (int i = 0; i < 6; ++i) buffer.setIndex(i, indices[i]);
  const float corners[4][2] = {{0, 0}, {64, 0}, {0, 64}, {64, 64}};
  for (int i = 0; i < 4; ++i) {
    ember::Vertex44 vertex;
    vertex.x = corners[i][0];
    vertex.y = corners[i][1];
    vertex.colour = 0xFF0000FF;
    buffer.setVertex44(i, vertex);
  }
  buffer.draw(1, 4);  // the first triangle: the top-left half
  EXPECT_COLOUR(0xFF0000FF, pixel(5, 5));
  EXPECT_COLOUR(0xFF000000, pixel(60, 60));
  buffer.draw(2, 4);
  EXPECT_COLOUR(0xFF0000FF, pixel(60, 60));
}

TEST_F(VertexBufferTest, ArcsBuildOnePairPer5DegreesAndFitTheirCapacity) {
  ember::graphics::Arc arc(400);
  arc.setAngles(350, 10);
  EXPECT_EQ(arc.endAngle(), 370.0f);
  arc.setAngles(10, 10);
  arc.rebuild();
  EXPECT_EQ(arc.sweep(), 0.0f);
  EXPECT_EQ(arc.vertexCount(), 0);

  arc.setAngles(0, 90);
  arc.rebuild();
  EXPECT_EQ(arc.vertexCount(), 38);
  EXPECT_EQ(arc.primitiveCount(), 36);

  arc.setAngles(0, 3);  // under 5 degrees: one pair, nothing drawn
  arc.rebuild();
  EXPECT_EQ(arc.vertexCount(), 2);

  // 180 degrees want 36 segments; 20 vertices take 8 of them after
  // shortening by two at a time, still spanning the whole sweep.
  ember::graphics::Arc small(20);
  small.radiusA = 10;
  small.radiusB = 20;
  small.setAngles(0, 180);
  small.rebuild();
  EXPECT_EQ(small.vertexCount(), 18);
  ember::Vertex24 last;
  std::memcpy(&last, small.vertices()->vertexData() + 17 * 24, sizeof last);
  EXPECT_NEAR(last.y, -20.0f, 1e-4);  // angle 180 points along -y
  EXPECT_NEAR(last.v, 1.0f, 1e-6);
}

TEST_F(VertexBufferTest, BadAnglesNeitherHangNorOverflow) {
  ember::graphics::Arc arc(20);
  arc.setAngles(0, 90);
  arc.setAngles(0, -std::numeric_limits<float>::infinity());  // ignored
  arc.setAngles(std::numeric_limits<float>::quiet_NaN(), 10);  // ignored
  EXPECT_EQ(arc.endAngle(), 90.0f);
  arc.setAngles(1e30f, -1e30f);  // whole turns no float can add one by one
  EXPECT_GE(arc.endAngle(), arc.startAngle());
  arc.setAngles(0, 3e20f);  // a sweep far past any segment count
  arc.rebuild();
  EXPECT_LE(arc.vertexCount(), 20);
  EXPECT_GE(arc.vertexCount(), 2);
}

TEST_F(VertexBufferTest, AnArcDrawsARingSegmentFromPlusYTowardPlusX) {
  ember::graphics::Arc arc(400);
  arc.centreX = 32;
  arc.centreY = 32;
  arc.radiusA = 20;
  arc.radiusB = 30;
  arc.colourA = arc.colourB = 0xFFFFFFFF;
  arc.setAngles(0, 90);
  arc.draw();
  EXPECT_COLOUR(0xFFFFFFFF, pixel(40, 55));  // below and right of the centre
  EXPECT_COLOUR(0xFF000000, pixel(24, 55));  // below and left
  EXPECT_COLOUR(0xFF000000, pixel(40, 9));   // above
  EXPECT_COLOUR(0xFF000000, pixel(32, 32));  // inside the ring
}

TEST_F(VertexBufferTest, AnUnknownPrimitiveIsReportedAndTinyArcsStayInsideTheirBuffers) {
  testing::internal::CaptureStderr();
  ember::VertexBuffer buffer(3, ember::LAYOUT_24, 5, 24);
  std::string report = testing::internal::GetCapturedStderr();
  EXPECT_NE(report.find("VertexBuffer"), std::string::npos);
  EXPECT_NE(report.find("Unsupported primitive type."), std::string::npos);

  // Shortening by two segments at a time can pass zero: nothing to draw.
  for (int capacity : {0, 1, 2, 3}) {
    ember::graphics::Arc arc(capacity);
    arc.setAngles(0, 90);
    arc.draw();
    EXPECT_LE(arc.vertexCount(), capacity);
  }
}
