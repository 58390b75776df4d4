// The editors' keys, on the program's headless display (the stroke editor
// paints with the real paint effect).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "paint/stroke_object_group.h"
#include "platform/key_codes.h"
#include "shipped_data.h"
#include "studio/camera_editor.h"
#include "studio/stroke_editor.h"
#include "studio/studio_scene.h"

namespace {

// Members are built in declaration order, so data comes first and the data link exists before
// pointer, context and editor are made.
class EditorTest : public ::testing::Test {
 protected:
  ShippedData data;
  Pointer pointer;
  ShowContext context;
  StrokeEditor editor{pointer, context};
};

TEST_F(EditorTest, DigitsSetTheTransparencyAndItsLine) {
  editor.keyDown('5');
  EXPECT_EQ(editor.alpha, 1.0f);  // nothing while off
  editor.on = true;
  struct Case {
    int key;
    float alpha;
    uint32_t alphaByte;
  };
  // The byte at the top of the colour is alpha times 255 cut down, not rounded: 0.02 gives 5
  // (5.1), 0.10 gives 25 (25.5) and 0.18 gives 45 (45.9). '0' and '1' both give 0.02.
  for (const Case& c : {Case{'0', 0.02f, 5}, Case{'1', 0.02f, 5}, Case{'9', 0.18f, 45},
                        Case{'5', 0.10f, 25}}) {
    testing::internal::CaptureStderr();
    editor.keyDown(c.key);
    const std::string line = testing::internal::GetCapturedStderr();
    EXPECT_FLOAT_EQ(editor.alpha, c.alpha) << c.key;
    EXPECT_EQ(editor.colour >> 24, c.alphaByte) << c.key;
    // Only the top byte moves; the colour's other three bytes stay white.
    EXPECT_EQ(editor.colour & 0xFFFFFF, 0xFFFFFFu);
    char expected[32];
    // The line shows two decimals, so it is built from the case's alpha with the same format and
    // matches each case.
    std::snprintf(expected, sizeof expected, "New Alpha: %4.2f\n", c.alpha);
    EXPECT_EQ(line, expected);
  }
}

TEST_F(EditorTest, TheKeypadChangesTheWidthAndTheEditingKeysClearAndStartObjects) {
  editor.on = true;
  testing::internal::CaptureStderr();
  // Each keypad step moves the width by 0.001 from 0.005: two pluses give 0.006 then 0.007, and a
  // minus goes back to 0.006. Each value is printed with eight decimals.
  editor.keyDown(platform::keys::padPlus);
  editor.keyDown(platform::keys::padPlus);
  editor.keyDown(platform::keys::padMinus);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "+ New scale: 0.00600000\n+ New scale: 0.00700000\n- New scale: 0.00600000\n");
  EXPECT_NEAR(editor.width, 0.006f, 1e-6);

  StrokeObjectGroup& group = editor.group();
  // The group starts with one object, and space makes a second one current. That is why object 0
  // keeps its stroke and the current object ends up empty.
  group.newStroke();
  editor.keyDown(platform::keys::space);  // a new object for what follows
  EXPECT_EQ(group.objectCount(), 2u);
  group.newStroke();
  editor.keyDown(platform::keys::backspace);  // the current object is cleared
  // Backspace only records the request; the group is unchanged until render runs, and render sets
  // pending back to 0.
  EXPECT_EQ(editor.pending, StrokeEditor::pendingClearObject);
  editor.render();
  EXPECT_EQ(editor.pending, 0);
  EXPECT_EQ(group.objectCount(), 2u);
  EXPECT_TRUE(group.currentObject()->displayStrokes().empty());
  EXPECT_FALSE(group.objectAt(0)->displayStrokes().empty());
  editor.keyDown(platform::keys::deleteKey);  // all of it, one empty object left
  // Delete also waits for render before the group is reduced.
  editor.render();
  EXPECT_EQ(group.objectCount(), 1u);
  EXPECT_TRUE(group.currentObject()->displayStrokes().empty());
}

TEST_F(EditorTest, HeadlessTheDialogKeysAskNobodyAndChangeNothing) {
  editor.on = true;
  const uint32_t colour = editor.colour;
  for (int key : {'C', 'L', 'S'}) editor.keyDown(key);
  // Render runs after the keys, so anything they queued would have taken effect before the checks.
  editor.render();
  EXPECT_EQ(editor.colour, colour);
  EXPECT_FALSE(editor.dialogOpen());
}

TEST_F(EditorTest, TheCameraEditorFliesAndRecordsTheStudioCamera) {
  StudioScene studio(context, pointer, 1);
  StudioCameraEditor cameraEditor(studio);
  Waypoint& camera = studio.camera();
  const glm::vec3 start = camera.p;
  cameraEditor.keyDown(platform::keys::pageUp);
  EXPECT_EQ(camera.p, start);  // nothing while off
  cameraEditor.toggle();
  EXPECT_TRUE(studio.cameraEditorOn);
  // Each move key shifts the position by 0.05 along one axis: page up moves y, right moves x and
  // up moves z.
  cameraEditor.keyDown(platform::keys::pageUp);
  EXPECT_NEAR(camera.p.y, start.y + 0.05f, 1e-5);
  cameraEditor.keyDown(platform::keys::right);
  EXPECT_NEAR(camera.p.x, start.x + 0.05f, 1e-5);
  cameraEditor.keyDown(platform::keys::up);  // forward
  EXPECT_NEAR(camera.p.z, start.z + 0.05f, 1e-5);
  // Turning about y: the direction swings sideways, five units long.
  cameraEditor.keyDown('X');
  // The yaw lives on the camera path, not on the waypoint. Turning swings the direction without
  // changing its length of 5.
  EXPECT_NEAR(studio.cameraPath().yaw, 0.05f, 1e-6);
  EXPECT_NEAR(glm::length(camera.d), 5.0f, 1e-4);
  EXPECT_GT(std::abs(camera.d.x), 0.1f);
  for (int i = 0; i < 3; ++i) cameraEditor.keyDown(platform::keys::space);  // waypoints
  const auto& waypoints = studio.cameraPath().waypoints;
  ASSERT_EQ(waypoints.size(), 3u);
  // Waypoints are stamped with t: the first two are 5000 apart and the third lands at 10000.
  EXPECT_EQ(waypoints[1].t - waypoints[0].t, 5000);
  EXPECT_EQ(waypoints[2].t, 10000);
  cameraEditor.keyDown(platform::keys::tab);  // leaves
  // Leaving clears both the editor's own state and the studio's flag.
  EXPECT_FALSE(cameraEditor.on());
  EXPECT_FALSE(studio.cameraEditorOn);
}

}  // namespace
