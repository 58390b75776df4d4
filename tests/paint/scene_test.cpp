/*
 * Reads scene XML written into a temporary directory, where objects name stroke files, ids,
 * placeholders and transforms, and checks the Scene that results. bakeTransforms is expected to
 * fold an object's transform into its loaded strokes once and reset the object to the identity,
 * while placeholder objects keep their transforms. emitScene then hands the display strokes to a
 * container. Malformed scenes and missing stroke files come back as exceptions from readScene.
 */
#include <gtest/gtest.h>

#include "collecting_container.h"
#include "paint/scene.h"
#include "serializer/serializer.h"
#include "support/temp_dir.h"

namespace {

const char* kShortStroke = R"(<stroke_object_group><stroke_object>
    <stroke><p><x>1</x></p><p><x>2</x></p></stroke>
  </stroke_object></stroke_object_group>)";

const char* kTurnAboutY = "<transform><rot><axis>1</axis><angle>90</angle></rot></transform>";

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stroke files the scene XML refers to by path: dot.xml holds one stroke and other.xml holds
    // two.
    dir.write("data/dot.xml", kShortStroke);
    dir.write("data/other.xml", R"(<stroke_object_group><stroke_object>
        <stroke><p><y>5</y></p></stroke><stroke><p><y>6</y></p></stroke>
      </stroke_object></stroke_object_group>)");
  }
  void read(const std::string& xml) {
    dir.write("data/scene.xml", xml);
    readScene(nullptr, scene, "data/scene.xml");
  }
  const StrokePoint& firstPoint(const std::vector<std::shared_ptr<Stroke>>& strokes) {
    return strokes.at(0)->pointAt(0);
  }

  TempDir dir;
  Scene scene;
};

}  // namespace

TEST_F(SceneTest, BakingPlacesLoadedObjectsOnceAndKeepsPlaceholders) {
  read(std::string(R"(<scene>
      <object id="set"><filename>data/dot.xml</filename>)") +
       kTurnAboutY + R"(</object>
      <object><id>text</id><empty/><transform><pos><x>3</x></pos></transform></object>
      <object><transform><pos><x>3</x></pos></transform></object>
    </scene>)");
  ASSERT_EQ(scene.objects.size(), 3u);
  SceneObject& set = *scene.find("set");
  SceneObject& text = *scene.find("text");
  EXPECT_EQ(scene.find("nothing"), nullptr);
  EXPECT_EQ(scene.objects[2]->group, nullptr);
  EXPECT_TRUE(text.isEmptyObject);
  ASSERT_EQ(text.group->objectCount(), 1u);

  const StrokeObject& placed = *set.group->objectAt(1);
  // Bounds are computed before baking, so that boundsDirty afterwards shows that baking marked
  // them stale.
  placed.displayStrokes()[0]->bounds();
  bakeTransforms(scene);
  bakeTransforms(scene);  // the second time changes nothing
  // The 90° turn about y moves (1, 0, 0) to (0, 0, -1); a second bake would have moved it on to
  // (-1, 0, 0), so x staying at 0 shows the turn was applied once.
  EXPECT_NEAR(firstPoint(placed.displayStrokes()).z, -1, 1e-5);
  EXPECT_NEAR(firstPoint(placed.displayStrokes()).x, 0, 1e-5);
  EXPECT_NEAR(firstPoint(placed.sources()).z, -1, 1e-5);
  // Sources are baked too, but they stay separate objects from the display strokes.
  EXPECT_NE(placed.sources()[0], placed.displayStrokes()[0]);
  EXPECT_TRUE(placed.displayStrokes()[0]->boundsDirty);
  EXPECT_EQ(set.transform.matrix, glm::mat4(1.0f));
  EXPECT_NEAR(text.transform.matrix[3][0], 3, 1e-6);

  CollectingContainer container;
  emitScene(scene, container);
  // A single stroke arrives, matching dot.xml's one stroke; the placeholder and the object without
  // a file add none.
  EXPECT_EQ(container.strokes.size(), 1u);
}

TEST_F(SceneTest, IdsAndRepeatedChildrenFollowTheFileOrder) {
  read(R"(<scene>
      <object id="anchor"><id>x</id><filename>data/dot.xml</filename><filename>data/other.xml</filename></object>
      <object id="anchor"/>
      <unknown/>
    </scene>)");
  // <unknown/> is skipped, which leaves two objects.
  ASSERT_EQ(scene.objects.size(), 2u);
  // find does not see the x from the <id> child when an id attribute is present.
  EXPECT_EQ(scene.find("x"), nullptr);
  EXPECT_EQ(scene.find("anchor"), scene.objects[1]);  // the later one
  // The second file replaced the first.
  EXPECT_EQ(scene.objects[0]->group->objectAt(1)->displayStrokes().size(), 2u);
}

TEST_F(SceneTest, AFileWithoutASceneIsInvalid) {
  dir.write("data/scene.xml", "<objects/>");
  try {
    readScene(nullptr, scene, "data/scene.xml");
    FAIL() << "no exception";
  } catch (const ember::Exception& error) {
    EXPECT_STREQ(error.what(), "Scene : Invalid XML.");
  }
  dir.write("data/scene.xml", "<scene><object><filename>data/none.xml</filename></object></scene>");
  // A scene that names a missing stroke file fails with the serializer's own exception type, not
  // ember::Exception.
  EXPECT_THROW(readScene(nullptr, scene, "data/scene.xml"), Serializer::Exception);
}
