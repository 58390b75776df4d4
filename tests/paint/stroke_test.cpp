/*
 * Checks Stroke, a ring of points with a fixed capacity. Each appended size is multiplied by the
 * stroke's scale. sample() blends positions with Catmull-Rom and colours linearly, and bounds()
 * recomputes a box of eight corners only when boundsDirty is set. Reading takes `<p>` elements
 * leniently, and writing stores sizes already scaled. The tests also cover deep copies and the
 * defaults CollectingContainer gives new strokes.
 */
#include <gtest/gtest.h>

#include "collecting_container.h"
#include "paint/stroke.h"
#include "serializer/serializer.h"

namespace {

// The defaults, opaque black and size 0.01, match what reading gives a point with no `c` or `s`.
StrokePoint point(float x, float y, float z, uint32_t colour = 0xFF000000, float size = 0.01f) {
  StrokePoint p;
  p.x = x;
  p.y = y;
  p.z = z;
  p.colour = colour;
  p.size = size;
  return p;
}

// The scale is set before read() because reading multiplies each stored size by it, so 0.02 at
// scale 2 gives 0.04.
Stroke readStroke(const std::string& xml, float scale = 1) {
  Serializer::DocumentMemoryReader document(xml);
  Stroke stroke;
  stroke.scale = scale;
  stroke.read(*document.nextChild());
  return stroke;
}

}  // namespace

TEST(StrokeTest, AFullRingKeepsTheNewestPointsInOrder) {
  Stroke stroke(5);
  stroke.scale = 2;
  // Capacity 5 with seven appends of x = 1 to 7 drops the two oldest, leaving x = 3 to 7 at
  // indices 0 to 4, which is i + 3.
  for (int i = 1; i <= 7; ++i) stroke.appendPoint(point(static_cast<float>(i), 0, 0));
  ASSERT_EQ(stroke.pointCount(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(stroke.pointAt(i).x, static_cast<float>(i + 3));
  EXPECT_FLOAT_EQ(stroke.pointAt(4).size, 0.02f);  // scaled once, on append

  // With capacity 0 an append stores nothing, bounds stay dirty, and sampling the empty stroke
  // gives x = 0.
  Stroke none(0);
  none.appendPoint(point(1, 1, 1));
  EXPECT_EQ(none.pointCount(), 0u);
  EXPECT_TRUE(none.boundsDirty);
  EXPECT_EQ(none.sample(0.5f).x, 0);
}

TEST(StrokeTest, SamplesCatmullRomPositionsAndLinearColours) {
  Stroke single;
  single.appendPoint(point(1, 2, 3, 0x80402010, 0.5f));
  const StrokePoint at = single.sample(0);
  EXPECT_EQ(at.x, 1);
  EXPECT_EQ(at.y, 2);
  EXPECT_EQ(at.z, 3);
  EXPECT_EQ(at.colour, 0x80402010u);
  EXPECT_FLOAT_EQ(at.size, 0.5f);

  Stroke four;
  four.appendPoint(point(0, 0, 0, 0xFF000000, 0.01f));
  four.appendPoint(point(1, 0, 0, 0xFF000000, 0.02f));
  four.appendPoint(point(2, 2, 0, 0x01FF7F03, 0.04f));
  four.appendPoint(point(3, 4, 4, 0x00000000, 0.08f));
  const StrokePoint mid = four.sample(1.5f);
  // f = 0.5: weights -1/16, 9/16, 9/16, -1/16 on points 0 to 3.
  EXPECT_FLOAT_EQ(mid.x, 1.5f);
  EXPECT_FLOAT_EQ(mid.y, 0.875f);
  EXPECT_FLOAT_EQ(mid.z, -0.25f);
  EXPECT_FLOAT_EQ(mid.size, (-0.01f + 9 * 0.02f + 9 * 0.04f - 0.08f) / 16);
  // Byte-wise midpoint of points 1 and 2, rounded down.
  EXPECT_EQ(mid.colour, 0x807F3F01u);
  EXPECT_EQ(mid.time, 0);
  // One colour along a segment stays that colour exactly, where the float
  // mix alone would truncate some bytes to one less.
  Stroke plain;
  plain.appendPoint(point(0, 0, 0, 0xFFC08041));
  plain.appendPoint(point(1, 0, 0, 0xFFC08041));
  // Steps of 0.05 cover the whole segment between the two identical colours.
  for (float u = 0; u < 1; u += 0.05f) EXPECT_EQ(plain.sample(u).colour, 0xFFC08041u) << u;
  // Whole indices hit the points; indices outside the stroke are clamped.
  EXPECT_FLOAT_EQ(four.sample(2).y, 2);
  EXPECT_FLOAT_EQ(four.sample(7.5f).z, 4);
  EXPECT_FLOAT_EQ(four.sample(-1).x, 0);
}

TEST(StrokeTest, BoundsFollowThePointsWhenDirty) {
  Stroke stroke;
  stroke.appendPoint(point(-1, 5, 2));
  stroke.appendPoint(point(3, -2, 8));
  // Corner index bit 4 picks the x maximum, bit 2 the y maximum and bit 1 the z maximum, so corner
  // 0 is all minima and corner 7 all maxima.
  auto corners = stroke.bounds();
  EXPECT_FALSE(stroke.boundsDirty);
  EXPECT_EQ(corners[0], glm::vec3(-1, -2, 2));
  EXPECT_EQ(corners[5], glm::vec3(3, -2, 8));  // x max, y min, z max
  EXPECT_EQ(corners[7], glm::vec3(3, 5, 8));
  // The centre is the middle of the box: ((−1+3)/2, (5−2)/2, (2+8)/2).
  EXPECT_EQ(stroke.centre, glm::vec3(1, 1.5f, 5));

  // Appending marks the bounds dirty, so the next bounds() widens x to 10 and lowers the z minimum
  // to 0.
  stroke.appendPoint(point(10, 0, 0));
  EXPECT_EQ(stroke.bounds()[4], glm::vec3(10, -2, 0));
}

TEST(StrokeTest, ReadsPointsLenientlyAndWritesThemBackScaled) {
  Stroke stroke = readStroke(R"(<stroke>
      <p><y>-0.03</y><z>1</z><s>0.0200</s></p>
      <point><x>9</x></point><pp/>
      <p><x>0.125</x><c>80FF0000</c><s>0.01</s><t>12.5</t></p>
      <p><x>junk</x></p>
    </stroke>)",
                             2);
  // Only `<p>` elements count, so `<point>` and `<pp>` are skipped. A `<p>` whose x is not a
  // number still counts, which makes three points.
  ASSERT_EQ(stroke.pointCount(), 3u);
  const StrokePoint& first = stroke.pointAt(0);
  EXPECT_EQ(first.x, 0);
  EXPECT_FLOAT_EQ(first.y, -0.03f);
  EXPECT_EQ(first.colour, 0xFF000000u);  // no "c": opaque black
  EXPECT_FLOAT_EQ(first.size, 0.04f);    // stored size times the scale
  EXPECT_EQ(first.time, 0);
  EXPECT_EQ(stroke.pointAt(1).colour, 0x80FF0000u);  // without the "#"
  // `<t>` is read as a time of 12.5.
  EXPECT_EQ(stroke.pointAt(1).time, 12.5);
  EXPECT_FLOAT_EQ(stroke.pointAt(2).size, 0.02f);  // no "s": 0.01, scaled

  // Writing uses four decimals, a `#` before eight hex digits of colour, and the scaled size 0.04.
  Serializer::DocumentWriter writer;
  stroke.write(*writer.createChild("stroke"));
  const std::string text = writer.text();
  // The first point's six elements, in this order.
  size_t at = 0;
  // Each search starts where the previous element was found, so the elements must appear in this
  // order.
  for (const char* element : {"<p>", "<x>0.0000</x>", "<y>-0.0300</y>", "<z>1.0000</z>",
                              "<c>#FF000000</c>", "<s>0.0400</s>", "<t>0.0000</t>", "</p>"}) {
    at = text.find(element, at);
    ASSERT_NE(at, std::string::npos) << element << " in " << text;
  }

  // Reading replaces what was there.
  Serializer::DocumentMemoryReader again(text);
  // Sizes were written already scaled, so reading them back at scale 1 keeps 0.04 and replaces the
  // three points with three.
  stroke.scale = 1;
  stroke.read(*again.nextChild());
  EXPECT_EQ(stroke.pointCount(), 3u);
  EXPECT_FLOAT_EQ(stroke.pointAt(0).size, 0.04f);
}

TEST(StrokeTest, CopiesAreDeepAndContainersMakeStrokesOfSixtyFourPoints) {
  Stroke original(3);
  original.rotationStep = 0.5f;
  original.appendPoint(point(1, 0, 0));
  // Appending to the copy and editing its first point leave the original unchanged, while capacity
  // and rotationStep carry over.
  Stroke copy(original);
  copy.appendPoint(point(2, 0, 0));
  copy.pointAt(0).x = 7;
  EXPECT_EQ(original.pointCount(), 1u);
  EXPECT_EQ(original.pointAt(0).x, 1);
  EXPECT_EQ(copy.capacity(), 3u);
  EXPECT_EQ(copy.rotationStep, 0.5f);

  CollectingContainer container;
  // newStroke stores the stroke in the container and returns the same shared pointer, with
  // capacity 64, rotationStep 0.015 and dabStep 0.05.
  std::shared_ptr<Stroke> made = container.newStroke();
  ASSERT_EQ(container.strokes.size(), 1u);
  EXPECT_EQ(container.strokes[0], made);
  EXPECT_EQ(made->capacity(), 64u);
  EXPECT_EQ(made->rotationStep, 0.015f);
  EXPECT_EQ(made->dabStep, 0.05f);
}
