/*
 * Checks camera paths from several sides. CameraPath turns timed waypoints into a pose at any
 * time, holding the end poses and repeating the first stop for the curve, and it reads waypoints
 * leniently from XML. CameraPathRecorder steers a driven pose and saves the stops it records in a
 * form CameraPath reads back. viewMatrix builds a left-handed view. CameraLayer, built by
 * PartManager from parts.xml, writes each evaluated path into the show's camera through
 * ShowContext. Every test works in its own TempDir, so the relative data/ paths point into it.
 */
#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>
#include <numbers>

#include "serializer/serializer.h"
#include "support/temp_dir.h"
#include "timeline/camera_layer.h"
#include "timeline/camera_path_recorder.h"
#include "timeline/part_manager.h"
#include "timeline/show_context.h"

namespace {

// A pose at p that looks one unit along +z with +y up, the layout every test starts from; c keeps
// alpha in its top byte.
Waypoint pose(glm::vec3 p, double t, uint32_t c = 0xFF000000) {
  Waypoint w;
  w.p = p;
  w.d = p + glm::vec3(0, 0, 1);
  w.u = glm::vec3(0, 1, 0);
  w.t = t;
  w.c = c;
  return w;
}

void expectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4);
  EXPECT_NEAR(actual.y, expected.y, 1e-4);
  EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

// Stops at 0, 5 and 10 s with colours black, white, black, so each segment blends across the full
// range.
CameraPath threeStops() {
  CameraPath path;
  path.waypoints = {pose({0, 0, 0}, 0, 0xFF000000), pose({10, 0, 0}, 5000, 0xFFFFFFFF),
                    pose({20, 10, 0}, 10000, 0xFF000000)};
  return path;
}

}  // namespace

TEST(CameraPathTest, HalfwayBetweenTheFirstTwoStopsUsesTheFirstTwiceAndBlendsColoursSmoothly) {
  CameraPath path = threeStops();
  const Waypoint& at = path.evaluate(2500);
  // s = 0.5 with P0 = P1: 0.5 * (1.0 * P1 + 1.125 * P2 - 0.125 * P3).
  expectNear(at.p, {4.375f, -0.625f, 0});
  expectNear(at.d, at.p + glm::vec3(0, 0, 1));
  EXPECT_EQ(at.c, 0xFF7F7F7Fu);  // smooth step 0.5: the midpoint, truncated
  // segment 0 is the span that starts at stop 0, and lastEvaluated keeps a copy of the result.
  EXPECT_EQ(at.t, 0);
  EXPECT_EQ(path.segment, 0);
  EXPECT_EQ(path.lastEvaluated.c, 0xFF7F7F7Fu);
}

TEST(CameraPathTest, TimesOutsideThePathHoldTheEndPoses) {
  CameraPath path = threeStops();
  // Moving the first stop to 1 s leaves a gap before it, which holds the first pose just as times
  // past the last stop hold the last.
  path.waypoints[0].t = 1000;
  expectNear(path.evaluate(0).p, {0, 0, 0});
  expectNear(path.evaluate(999).p, {0, 0, 0});
  expectNear(path.evaluate(10000).p, {20, 10, 0});
  expectNear(path.evaluate(1e9).p, {20, 10, 0});
  // After the late times, segment points at the last stop.
  EXPECT_EQ(path.segment, 2);
  // The start offset moves the whole path.
  path.startOffset = 1e9;
  // 1e9 + 1000 minus the offset is 1000, the first stop's new time.
  expectNear(path.evaluate(1e9 + 1000).p, {0, 0, 0});
}

TEST(CameraPathTest, OneWaypointIsEveryPoseAndNoWaypointKeepsTheLastEvaluated) {
  CameraPath path;
  EXPECT_EQ(path.evaluate(100).c, 0xFFFFFFFFu);  // white until the first evaluation
  path.waypoints = {pose({1, 2, 3}, 0, 0xFF112233)};
  for (double t : {-5.0, 0.0, 2500.0}) expectNear(path.evaluate(t).p, {1, 2, 3});
  EXPECT_EQ(path.lastEvaluated.c, 0xFF112233u);
  path.waypoints.clear();
  // With no waypoints, evaluate returns the pose from the previous call.
  expectNear(path.evaluate(0).p, {1, 2, 3});
}

TEST(CameraPathTest, ReadsWaypointsLeniently) {
  // The <other> element is skipped, so three of the four elements become waypoints. dt is each
  // stop's time minus the one before: 500 - 0, 2000 - 500 and 2000 - 2000.
  Serializer::DocumentMemoryReader document(R"(
    <wp><p><x>1</x><y>2</y><z>3</z></p><d><z>1</z></d><u><y>1</y></u><c>#FF102030</c><t>500</t></wp>
    <other><t>9</t></other>
    <wp><d><x>1</x></d><t>2000</t></wp>
    <wp><p><x>4</x></p></wp>)");
  CameraPath path;
  path.read(document);
  ASSERT_EQ(path.waypoints.size(), 3u);
  const Waypoint& first = path.waypoints[0];
  expectNear(first.p, {1, 2, 3});
  expectNear(first.d, {0, 0, 1});
  expectNear(first.u, {0, 1, 0});
  EXPECT_EQ(first.c, 0xFF102030u);
  EXPECT_EQ(first.t, 500);
  EXPECT_EQ(first.dt, 500);
  EXPECT_EQ(first.c2, 0u);
  // No "p", "u" or "c": zero vectors and opaque black.
  expectNear(path.waypoints[1].p, {0, 0, 0});
  expectNear(path.waypoints[1].u, {0, 0, 0});
  EXPECT_EQ(path.waypoints[1].c, 0xFF000000u);
  EXPECT_EQ(path.waypoints[1].dt, 1500);
  // No "t": the previous time.
  EXPECT_EQ(path.waypoints[2].t, 2000);
  EXPECT_EQ(path.waypoints[2].dt, 0);
}

TEST(CameraPathTest, TheRecorderTurnsMovesAndSavesWhatTheLayerReadsBack) {
  TempDir dir;
  Waypoint camera = pose({0, 0, 0}, 0);
  CameraPathRecorder recorder;
  // Without a camera to drive there is nothing to move or record.
  recorder.move({1, 0, 0}, 1);
  recorder.update();
  recorder.record(0);
  EXPECT_TRUE(recorder.waypoints.empty());
  recorder.drivenPose = &camera;
  const float quarter = std::numbers::pi_v<float> / 2;

  recorder.turnY(quarter);  // left-handed: forward (z) turns to the right (x)
  expectNear(camera.d, {1, 0, 0});
  recorder.move({0, 0, 1}, 0.05f);
  expectNear(camera.p, {0.05f, 0, 0});
  recorder.turnZ(quarter);  // pitch, then yaw, then roll: x rolls up to y
  expectNear(camera.d, {0, 1, 0});
  recorder.update();  // length 5, independent of roll; the up vector rolls
  expectNear(camera.d, {5, 0, 0});
  expectNear(camera.u, {-1, 0, 0});
  // yawOffset is added to the yaw at the next update: a further quarter turn takes d from +x to
  // -z, still of length 5.
  recorder.yawOffset = quarter;
  recorder.update();
  expectNear(camera.d, {0, 0, -5});

  // Records the pose as it stands at 0 ms; the changes to p and c that follow only reach the
  // second stop.
  recorder.record(0);
  camera.p = {1, 2, 3};
  camera.c = 0xFF00FF00;
  recorder.record(4000);
  ASSERT_TRUE(recorder.save("path.xml"));

  // Read back through the same reader as any path file, so the recorded direction, colour and
  // times are checked after the round trip.
  CameraPath loaded;
  Serializer::DocumentFileReader document("path.xml");
  loaded.read(document);
  ASSERT_EQ(loaded.waypoints.size(), 2u);
  expectNear(loaded.waypoints[1].p, {1, 2, 3});
  expectNear(loaded.waypoints[0].d, {0, 0, -5});
  EXPECT_EQ(loaded.waypoints[1].c, 0xFF00FF00u);
  EXPECT_EQ(loaded.waypoints[1].t, 4000);
  EXPECT_EQ(loaded.waypoints[1].dt, 4000);
}

TEST(CameraPathTest, TheViewLooksAlongTheDirectionLeftHanded) {
  Waypoint camera = pose({0, 0, -5}, 0);
  camera.d = {0, 0, 1};
  const glm::mat4 view = viewMatrix(camera);
  // Row vector times view: the origin is 5 ahead, +x stays to the right.
  expectNear(glm::vec3(view * glm::vec4(0, 0, 0, 1)), {0, 0, 5});
  expectNear(glm::vec3(view * glm::vec4(1, 2, 0, 1)), {1, 2, 5});
  // The D3D layout: the translation sits in elements 12 to 14.
  EXPECT_FLOAT_EQ((&view[0][0])[14], 5.0f);
}

// SetUp points context.camera at camera, which the layers then move.
class CameraLayerTest : public ::testing::Test {
 protected:
  void SetUp() override { context.camera = &camera; }

  TempDir dir;
  Waypoint camera;
  ShowContext context;
};

TEST_F(CameraLayerTest, MovesTheShowCameraAndTheLaterLayerWins) {
  dir.write("data/cam/a.xml", R"(<?xml version="1.0"?>
    <wp><p><x>0</x></p><t>0</t></wp><wp><p><x>10</x></p><t>1000</t></wp>)");
  dir.write("data/cam/b.xml", R"(<wp><p><y>7</y></p><t>0</t></wp>)");
  dir.write("data/cam/c.xml", R"(<wp><p><y>100</y></p><t>1000</t></wp>)");
  dir.write("data/parts.xml", R"(<parts>
    <part><length>5000</length>
      <layer type="camera" id="one"><path>data/cam/a.xml</path></layer>
    </part>
    <part><length>5000</length>
      <layer type="camera"><path>data/cam/a.xml</path></layer>
      <layer type="camera"><path>data/cam/b.xml</path><path>data/cam/c.xml</path></layer>
    </part>
  </parts>)");
  // Only the camera type is registered, and the manager gets the context so that its layers can
  // reach the camera.
  PartManager manager({{"camera", std::make_shared<LayerBuilder<CameraLayer>>()}}, &context);
  manager.load("data/parts.xml");
  auto& first =
      dynamic_cast<CameraLayer&>(*static_cast<Layer&>(*manager.root().children()[0]).children()[0]);
  EXPECT_EQ(first.id, "one");
  EXPECT_EQ(first.path.waypoints.size(), 2u);

  manager.fillSequence();
  // The first step at 1000 ms starts part one; 500 ms later the path sits halfway between x 0 and
  // 10.
  manager.step(1000);
  manager.step(1500);
  EXPECT_EQ(first.elapsed, 500);
  expectNear(camera.p, {5, 0, 0});

  manager.step(6500);  // the first part ends
  manager.step(6500);  // the second starts: both layers write, the later last
  expectNear(camera.p, {0, 7, 0});
  // At 8500 the second part is 2000 ms in, where the last layer gives y 100.
  manager.step(8500);
  expectNear(camera.p, {0, 100, 0});
}

TEST_F(CameraLayerTest, AMissingCameraFileStopsLoading) {
  dir.write(
      "data/parts.xml",
      R"(<parts><part><layer type="camera"><path>data/cam/none.xml</path></layer></part></parts>)");
  // Reading the missing path file throws from the serializer, and load passes the exception on.
  PartManager manager({{"camera", std::make_shared<LayerBuilder<CameraLayer>>()}});
  EXPECT_THROW(manager.load("data/parts.xml"), Serializer::Exception);
}
