#include "studio/stroke_capturer.h"

#include <gtest/gtest.h>

#include <glm/mat4x4.hpp>

#include "paint/stroke_object_group.h"
#include "platform/tablet.h"
#include "support/diagnostics_on.h"

namespace {

class CaptureTest : public ::testing::Test {
 protected:
  CaptureTest() { capturer.container = &drawing; }

  // Moves the pointer to x (device units) and runs one 3D step.
  int step3D(float x) {
    pointer.state.x = x;
    return capturer.capture3D(glm::mat4(1.0f), 0.05f);
  }

  DiagnosticsOn diagnostics;  // the capturer's lines are read
  Pointer pointer;
  StrokeObjectGroup drawing;
  StrokeCapturer capturer{pointer};
};

TEST_F(CaptureTest, AStrokeStartsOnlyAfterRealMovementWithTheButtonDown) {
  pointer.button(0, true);
  // Held still: never a stroke.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(step3D(0.5f), 0);
  EXPECT_TRUE(capturer.capturedStrokes().empty());

  // 0.004 a step: after ten steps the path (9 x 0.004 = 0.036) passes 0.03.
  testing::internal::CaptureStderr();
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(step3D(0.5f + 0.004f * static_cast<float>(i)), 0);
    EXPECT_EQ(capturer.capturedStrokes().empty(), i < 8) << i;
  }
  EXPECT_NE(testing::internal::GetCapturedStderr().find("New stroke!\n"), std::string::npos);
  ASSERT_EQ(capturer.capturedStrokes().size(), 1u);
  EXPECT_EQ(capturer.capturedStrokes()[0]->pointCount(), 3u);
  // The mouse has no pressure: the smallest size.
  EXPECT_FLOAT_EQ(capturer.lastSize(), 0.01f);

  // Letting go ends the stroke in the next step, which says so; the next
  // stroke is a new one.
  pointer.button(0, false);
  testing::internal::CaptureStderr();
  EXPECT_EQ(step3D(0.6f), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "------ New stroke ready!\n");
  EXPECT_EQ(step3D(0.61f), 0);
  pointer.button(0, true);
  step3D(0.62f);
  EXPECT_EQ(capturer.capturedStrokes().size(), 2u);
}

TEST_F(CaptureTest, PressureSetsTheSizeAndAlphaOnTheSheet) {
  struct Case {
    float width;
    float alpha;
    uint32_t pressure;
    float size;
    uint32_t colourAlpha;
  };
  const Case cases[] = {
      {0.02f, 0, 128, 0.01004f, 0x80},    // alpha by pressure: 128/255 of 0xFF
      {0.005f, 0, 128, 0.00502f, 0x80},   // the width first raised to 0.01
      {0.02f, 1, 0, 0.02f, 0xFF},         // a forced alpha ignores the pen
      {0.02f, 0, 0, 0.0f, 0x00},          // no tablet: fully transparent
  };
  for (const Case& c : cases) {
    StrokeObjectGroup sheet;
    StrokeCapturer flat(pointer);
    flat.container = &sheet;
    flat.forced = true;
    flat.alwaysMoving = true;
    pointer.pressed(c.pressure);
    pointer.state.captureColour = 0xFF336699;
    pointer.state.x = 0.5f;
    pointer.state.y = 0.5f;
    testing::internal::CaptureStderr();
    flat.capture2D(c.width, c.alpha);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "New stroke 2d!\n");
    ASSERT_EQ(flat.capturedStrokes().size(), 1u);
    const StrokePoint& point = flat.capturedStrokes()[0]->pointAt(0);
    EXPECT_NEAR(point.size, c.size, 1e-6) << c.width << " " << c.pressure;
    EXPECT_EQ(point.colour >> 24, c.colourAlpha) << c.pressure;
    EXPECT_EQ(point.colour & 0xFFFFFF, 0x336699u);
    EXPECT_FLOAT_EQ(point.x, 0.3f);
    EXPECT_FLOAT_EQ(point.y, -0.15f);
  }
}

TEST(Pointer, CursorPixelsBecomeDeviceCoordinatesAndListenersHearTheMouse) {
  struct Listener : PointerListener {
    void pointerMoved() override { ++moves; }
    void pointerButton(int index, bool pressed) override { buttons += (index == 0 && pressed); }
    int moves = 0, buttons = 0;
  } listener;
  Pointer pointer;
  pointer.addListener(&listener);
  pointer.moved(960, 180);
  pointer.button(0, true);
  pointer.update(1280, 720);
  EXPECT_FLOAT_EQ(pointer.state.x, 0.5f);
  EXPECT_FLOAT_EQ(pointer.state.y, -0.5f);
  EXPECT_EQ(listener.moves, 1);
  EXPECT_EQ(listener.buttons, 1);
  pointer.removeListener(&listener);
  pointer.moved(0, 0);
  EXPECT_EQ(listener.moves, 1);
}

TEST(Tablet, PressureIsNormalisedToTheAxis) {
  struct Case {
    double value, low, high;
    uint32_t pressure;
  };
  const Case cases[] = {{0, 0, 1023, 0},     {1023, 0, 1023, 255}, {512, 0, 1024, 127},
                        {50, 100, 200, 0},   {500, 100, 200, 255}, {7, 5, 5, 0},
                        {NAN, 0, 100, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(platform::normalisedPressure(c.value, c.low, c.high), c.pressure) << c.value;
}

}  // namespace
