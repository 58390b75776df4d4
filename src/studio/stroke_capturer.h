// Turns the pointer's movement, frame by frame, into strokes: a stroke
// starts once the pointer has really moved with the button down (or always,
// when forced), gets one point per frame, and ends at the first frame the
// condition fails. The studio captures into its 3D scene, the stroke editor
// onto a flat sheet.
#pragma once

#include <boost/circular_buffer.hpp>
#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

#include "paint/stroke_container.h"
#include "paint/texture_ref.h"
#include "studio/pointer.h"

class StrokeCapturer : public PointerListener {
 public:
  // Listens to `pointer` for its life.
  explicit StrokeCapturer(Pointer& pointer);
  ~StrokeCapturer() override;
  StrokeCapturer(const StrokeCapturer&) = delete;
  StrokeCapturer& operator=(const StrokeCapturer&) = delete;

  void pointerButton(int index, bool pressed) override;

  // One step in the 3D scene: the pointer carried into it at clip depth 0.9
  // through the inverse of `viewProjection`, its size `width` (at least
  // 0.01) times the pen pressure. 1 in the step that completes a stroke,
  // else 0.
  int capture3D(const glm::mat4& viewProjection, float width);
  // One step on the flat sheet: (0.6 x, -0.3 y, 0); the colour's alpha and
  // the size scaled by `alpha`, or by the pen pressure when `alpha` is 0.
  int capture2D(float width, float alpha);

  // Where new strokes come from; set before the first step.
  StrokeContainer* container = nullptr;
  TextureRef brush;
  bool forced = false;        // capture with the button up too
  bool alwaysMoving = false;  // the movement test always passes
  bool moving() const { return moving_; }
  float lastSize() const { return lastSize_; }
  const std::vector<std::shared_ptr<Stroke>>& capturedStrokes() const { return captured_; }

 private:
  struct Sample {
    float x, y, z;
  };

  // Adds this step's sample and runs the movement test.
  void sample();
  // Starts a stroke when there is none; false when the step captures
  // nothing (the stroke, if any, then ends).
  bool capturing(const char* newStrokeMessage);
  int endStroke();

  Pointer& pointer_;
  bool buttonDown_ = false;
  bool moving_ = false;
  std::shared_ptr<Stroke> current_;
  float lastSize_ = 0;
  boost::circular_buffer<Sample> recent_{10};
  std::vector<std::shared_ptr<Stroke>> captured_;
};
