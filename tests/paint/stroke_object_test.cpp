/*
 * Exercises stroke objects and the transformers that reshape them. A StrokeObject reads strokes
 * from XML and takes scale and rotationStep settings that apply to the strokes after them.
 * snapshot() splits its display strokes from its sources, so applyTransformer can recompute the
 * display from the sources without drift. SOT_ApplyMatrix, SOT_Wobble and SOT_EffectStack each map
 * one point to another. A StrokeObjectGroup holds several objects, emits strokes from the enabled
 * ones, and loads and saves files. The shared XML fixture is read both from memory and from a
 * temporary file.
 */
#include <gtest/gtest.h>

#include "collecting_container.h"
#include "paint/sot_apply_matrix.h"
#include "paint/sot_effect_stack.h"
#include "paint/sot_wobble.h"
#include "paint/stroke_object_group.h"
#include "serializer/serializer.h"
#include "support/temp_dir.h"

namespace {

// Only the position is set; colour, size and time keep StrokePoint's defaults.
StrokePoint at(float x, float y, float z) {
  StrokePoint p;
  p.x = x;
  p.y = y;
  p.z = z;
  return p;
}

// An absolute tolerance of 1e-5 lets results built from 90° trigonometry match whole numbers
// despite rounding.
void expectAt(const StrokePoint& p, float x, float y, float z) {
  EXPECT_NEAR(p.x, x, 1e-5);
  EXPECT_NEAR(p.y, y, 1e-5);
  EXPECT_NEAR(p.z, z, 1e-5);
}

// Parses the first element of `xml` into a fresh SOT_ApplyMatrix and returns it by value.
SOT_ApplyMatrix readTransform(const std::string& xml) {
  Serializer::DocumentMemoryReader document(xml);
  SOT_ApplyMatrix transform;
  transform.read(*document.nextChild());
  return transform;
}

// Takes the transformer by non-const reference because its transform member is called through it.
StrokePoint moved(SOT_ApplyMatrix& transform, StrokePoint in) {
  StrokePoint out;
  transform.transform(in, out);
  return out;
}

// Four elements sit under the group. The first object has an index and two strokes, with scale and
// rotationStep between them. The second has one stroke, `<other/>` is not a stroke_object, and the
// last object is empty.
const char* kThreeObjects = R"(<?xml version="1.0"?>
<stroke_object_group>
  <stroke_object><index>0</index>
    <stroke><p><x>1</x><s>0.01</s></p><p><x>2</x><s>0.01</s></p></stroke>
    <scale>2</scale><rotationStep>0.3</rotationStep>
    <stroke><p><x>3</x><s>0.01</s></p></stroke>
  </stroke_object>
  <stroke_object><stroke><p><y>1</y></p></stroke></stroke_object>
  <other/>
  <stroke_object/>
</stroke_object_group>)";

}  // namespace

TEST(StrokeObjectTest, ReadingAppliesTheParametersToTheStrokesThatFollow) {
  Serializer::DocumentMemoryReader document(kThreeObjects);
  StrokeObject object;
  // The first nextChild is the group root and the second is its first stroke_object.
  object.read(*document.nextChild()->nextChild());
  ASSERT_EQ(object.displayStrokes().size(), 2u);
  const Stroke& first = *object.displayStrokes()[0];
  const Stroke& second = *object.displayStrokes()[1];
  // Strokes made while reading hold 300 points, unlike the 64 a container's newStroke gives.
  EXPECT_EQ(first.capacity(), 300u);
  EXPECT_FLOAT_EQ(first.pointAt(1).size, 0.01f);
  EXPECT_FLOAT_EQ(first.rotationStep, 0.05f);  // the reading default
  // The stored 0.01 becomes 0.02 because `<scale>2</scale>` comes before this stroke and not
  // before the first.
  EXPECT_FLOAT_EQ(second.pointAt(0).size, 0.02f);
  EXPECT_FLOAT_EQ(second.scale, 2);
  EXPECT_FLOAT_EQ(second.rotationStep, 0.3f);
  // Until a snapshot, display strokes and sources are the same strokes.
  EXPECT_EQ(object.sources()[1], object.displayStrokes()[1]);

  // A stroke made directly uses rotationStep 0.015 rather than the reading default, and it joins
  // the sources, which grow from 2 to 3.
  std::shared_ptr<Stroke> made = object.newStroke();
  EXPECT_FLOAT_EQ(made->rotationStep, 0.015f);
  EXPECT_EQ(object.sources().size(), 3u);
}

// The source point stays at (1,0,0) while the display copy is transformed, which shows that
// snapshot() gave the display its own strokes.
TEST(StrokeObjectTest, TransformersRecomputeTheDisplayFromTheSources) {
  StrokeObject object;
  object.newStroke()->appendPoint(at(1, 0, 0));
  object.snapshot();
  EXPECT_NE(object.sources()[0], object.displayStrokes()[0]);

  // Axis 1 is y. A 90° turn takes (1,0,0) to (0,0,-1), and the move by x=1 gives (1,0,-1).
  SOT_ApplyMatrix turn = readTransform(
      "<transform><rot><axis>1</axis><angle>90</angle></rot><pos><x>1</x></pos></transform>");
  // Calling bounds() clears boundsDirty, and the check after the two transforms shows
  // applyTransformer does not set it again.
  object.displayStrokes()[0]->bounds();
  object.applyTransformer(turn);
  object.applyTransformer(turn);  // from the sources again: no drift
  expectAt(object.displayStrokes()[0]->pointAt(0), 1, 0, -1);
  expectAt(object.sources()[0]->pointAt(0), 1, 0, 0);
  EXPECT_FALSE(object.displayStrokes()[0]->boundsDirty);
  // setBoundsDirty reaches every display stroke of the object.
  object.setBoundsDirty(true);
  EXPECT_TRUE(object.displayStrokes()[0]->boundsDirty);

  // A display stroke emptied since the snapshot has no points to receive.
  object.displayStrokes()[0]->clearPoints();
  // The source still has its point, yet the emptied display stroke stays at zero points after the
  // transform.
  object.applyTransformer(turn);
  EXPECT_EQ(object.displayStrokes()[0]->pointCount(), 0u);
}

TEST(StrokeObjectTest, TheMatrixScalesThenRotatesLastListedFirstThenMoves) {
  SOT_ApplyMatrix transform = readTransform(R"(<transform>
      <pos><x>5</x><y>3</y></pos>
      <rot><axis>0</axis><angle>90</angle></rot>
      <scale><x>2</x></scale>
      <rot><axis>1</axis><angle>90</angle></rot>
      <pos><x>1</x></pos>
    </transform>)");
  // (1,0,0) scaled to (2,0,0), about y to (0,0,-2), about x to (0,2,0),
  // moved by (1,3,0): the later "pos" replaces x only.
  StrokePoint in = at(1, 0, 0);
  // A colour and size are set so the check can show that the matrix passes them through untouched.
  in.colour = 0x12345678;
  in.size = 0.5f;
  const StrokePoint out = moved(transform, in);
  expectAt(out, 1, 5, 0);
  EXPECT_EQ(out.colour, 0x12345678u);
  EXPECT_EQ(out.size, 0.5f);

  // Axis 7 lies outside 0 to 2, and the second rotation has no angle; the point comes out
  // unchanged.
  SOT_ApplyMatrix other = readTransform(
      "<transform><rot><axis>7</axis><angle>90</angle></rot><rot><axis>2</axis></rot></transform>");
  expectAt(moved(other, at(1, 2, 3)), 1, 2, 3);
}

TEST(StrokeObjectTest, TheWobbleDrawsThreeTimesPerPointAndTravels) {
  SOT_Wobble wobble;
  wobble.seed = 0;
  wobble.phase = 0;
  StrokePoint out;
  wobble.transform(at(0, 0, 0), out);
  // Draws: seed 1 (r1 = 0), 22695478 (r2 = 346 / 32767), then its successor.
  EXPECT_EQ(wobble.seed, 2156045615u);
  // z takes the first draw, which is 0, so 0 × 0.003 − 0.0015 = −0.0015: each axis jitters by up
  // to ±0.0015.
  EXPECT_FLOAT_EQ(out.z, -0.0015f);
  EXPECT_NEAR(out.y, 0.005f + 346.0f / 32767 * 0.003f - 0.0015f, 1e-7);
  // x uses the third draw, bits 16 to 30 of the final seed scaled to the range 0 to 1.
  EXPECT_NEAR(out.x, ((2156045615u >> 16) & 0x7FFF) / 32767.0f * 0.003f - 0.0015f, 1e-7);
  // Each call moves the phase on by 0.01.
  EXPECT_FLOAT_EQ(wobble.phase, 0.01f);

  // A stack applies its transformers in order; an empty one leaves `out`.
  SOT_ApplyMatrix shift = readTransform("<transform><pos><z>10</z></pos></transform>");
  SOT_Wobble second;
  SOT_EffectStack stack;
  stack.transformers = {&shift, &second};
  stack.transform(at(0, 0, 0), out);
  EXPECT_NEAR(out.z, 10 - 0.0015f, 1e-6);
  // With no transformers, `out` keeps the previous result instead of taking the input (4,4,4).
  SOT_EffectStack empty;
  empty.transform(at(4, 4, 4), out);
  EXPECT_NEAR(out.z, 10 - 0.0015f, 1e-6);
}

TEST(StrokeObjectTest, EmitHandsOverOnlyWhatIsEnabled) {
  StrokeObjectGroup group;
  // The last newStroke lands in the disabled object, which is now current, so only two of the
  // three strokes reach the container.
  group.newStroke();
  group.addObject()->newStroke();
  group.addObject()->enabled = false;
  group.newStroke();
  CollectingContainer container;
  group.emit(container);
  EXPECT_EQ(container.strokes.size(), 2u);
  // A disabled group emits nothing, so the container keeps its two strokes.
  group.enabled = false;
  group.emit(container);
  EXPECT_EQ(container.strokes.size(), 2u);
}

TEST(StrokeObjectGroupTest, EveryLoadAndSaveCycleGrowsTheEmptyFirstObject) {
  TempDir dir;
  dir.write("a.xml", kThreeObjects);
  StrokeObjectGroup group("a.xml");
  // The group starts with one empty object and adds one for each of the three stroke_object
  // elements, skipping `<other/>`, which makes 4. The last object loaded becomes current.
  ASSERT_EQ(group.objectCount(), 4u);
  EXPECT_TRUE(group.objectAt(0)->displayStrokes().empty());
  EXPECT_EQ(group.objectAt(1)->displayStrokes().size(), 2u);
  EXPECT_EQ(group.objectAt(2)->displayStrokes().size(), 1u);
  EXPECT_EQ(group.currentObject(), group.objectAt(3));
  EXPECT_EQ(group.fileName(), "a.xml");

  ASSERT_TRUE(group.saveFile("b.xml"));
  const std::string saved = dir.read("b.xml");
  EXPECT_EQ(saved.rfind("<?xml", 0), 0u);
  // The empty first object is written with only its index, at this exact indentation.
  EXPECT_NE(saved.find("<stroke_object>\n        <index>0</index>\n    </stroke_object>"),
            std::string::npos)
      << saved;
  EXPECT_NE(saved.find("<index>3</index>"), std::string::npos);

  // Loading the saved file adds 4 objects to a fresh empty one, so the object that began empty
  // moves to position 1.
  StrokeObjectGroup again("b.xml");
  ASSERT_EQ(again.objectCount(), 5u);
  EXPECT_TRUE(again.objectAt(1)->displayStrokes().empty());
  // Sizes are saved as scaled and read back with scale 1.
  EXPECT_FLOAT_EQ(again.objectAt(2)->displayStrokes()[1]->pointAt(0).size, 0.02f);

  // Clearing leaves one empty object, and that object is current.
  again.clearStrokes();
  ASSERT_EQ(again.objectCount(), 1u);
  EXPECT_EQ(again.currentObject(), again.objectAt(0));
  EXPECT_TRUE(again.currentObject()->displayStrokes().empty());
}

TEST(StrokeObjectGroupTest, FilesWithoutAGroupOrThatCannotBeReadLeaveOneEmptyObject) {
  TempDir dir;
  dir.write("other.xml", "<something/>");
  StrokeObjectGroup group("other.xml");
  // A root that is not stroke_object_group adds no objects, which leaves only the starting one.
  EXPECT_EQ(group.objectCount(), 1u);
  EXPECT_THROW(group.loadFile("missing.xml"), Serializer::Exception);
  EXPECT_EQ(group.objectCount(), 1u);
  // A path into a folder that does not exist makes saveFile return false instead of throwing.
  EXPECT_FALSE(group.saveFile("no/such/folder/x.xml"));
}
