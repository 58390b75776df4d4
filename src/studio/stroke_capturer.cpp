/*
 * Each capture step samples the pointer into a ten-entry ring, decides whether it is moving, and
 * then either appends one point to the current stroke or ends it. The stroke is created from the
 * container on the first step that captures and is also kept in captured_, so ending it only drops
 * current_. The button state comes from the pointer's listener callback, while position, pressure
 * and colour are read from its shared state.
 */
#include "studio/stroke_capturer.h"

#include <algorithm>
#include <cmath>

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "platform/debug_print.h"

namespace {

constexpr float movementThreshold = 0.03f;
constexpr float smallestWidth = 0.01f;
constexpr float captureDepth = 0.9f;

}  // namespace

StrokeCapturer::StrokeCapturer(Pointer& pointer) : pointer_(pointer) { pointer_.addListener(this); }

StrokeCapturer::~StrokeCapturer() { pointer_.removeListener(this); }

void StrokeCapturer::pointerButton(int index, bool pressed) {
  if (index == 0) buttonDown_ = pressed;
}

void StrokeCapturer::sample() {
  const PointerState& state = pointer_.state;
  recent_.push_back({state.x, state.y, state.z});
  moving_ = false;
  // Until ten samples are in, moving_ stays false unless alwaysMoving is set.
  if (recent_.full()) {
    // The path the pointer took over the last ten steps, per axis.
    float a = 0, b = 0, c = 0;
    for (size_t i = 1; i < recent_.size(); ++i) {
      a += std::abs(recent_[i].x - recent_[i - 1].x);
      b += std::abs(recent_[i].y - recent_[i - 1].y);
      c += std::abs(recent_[i].z - recent_[i - 1].z);
    }
    // The per-axis path over nine steps: moving 0.005 a step in x gives 0.045, which passes the
    // 0.03 test.
    moving_ = std::sqrt(a * a + b * b + c * c) > movementThreshold;
  }
  moving_ = moving_ || alwaysMoving;
}

bool StrokeCapturer::capturing(const char* newStrokeMessage) {
  if (!moving_ || !(forced || buttonDown_) || !container) return false;
  if (!current_) {
    current_ = container->newStroke();
    captured_.push_back(current_);
    debugPrint("%s", newStrokeMessage);
    current_->texture = brush;
  }
  return true;
}

int StrokeCapturer::endStroke() {
  if (!current_) return 0;
  debugPrint("------ New stroke ready!\n");
  // The stroke stays in the container and in captured_; only the handle to it is dropped.
  current_.reset();
  return 1;
}

int StrokeCapturer::capture3D(const glm::mat4& viewProjection, float width) {
  sample();
  const float w = std::max(width, smallestWidth);
  if (!capturing("New stroke!\n")) return endStroke();
  const PointerState& state = pointer_.state;
  // Row vector times the inverse, without the division by w.
  const glm::vec4 position = glm::inverse(viewProjection) * glm::vec4(state.x, -state.y, captureDepth, 1.0f);
  StrokePoint point;
  point.x = position.x;
  point.y = position.y;
  point.z = position.z;
  point.colour = state.captureColour;
  // With width 0.005, w is 0.01 and any pressure gives at most 0.01, so the size is 0.01; with no
  // tablet, pressure 0 still gives 0.01.
  point.size = std::max(w * static_cast<float>(state.pressure) / 255.0f, smallestWidth);
  point.time = 0;
  lastSize_ = point.size;
  current_->appendPoint(point);
  return 0;
}

int StrokeCapturer::capture2D(float width, float alpha) {
  sample();
  const float w = std::max(width, smallestWidth);
  if (!capturing("New stroke 2d!\n")) return endStroke();
  const PointerState& state = pointer_.state;
  const float u = alpha != 0.0f ? alpha : static_cast<float>(state.pressure) / 255.0f;
  // Example: a captureColour alpha byte of 0x80 with u 0.5 gives about 0.25, stored as an alpha
  // byte of about 64.
  const float colourAlpha =
      std::clamp(static_cast<float>(state.captureColour >> 24) / 255.0f * u, 0.0f, 1.0f);
  StrokePoint point;
  point.x = 0.6f * state.x;
  point.y = -0.3f * state.y;
  point.z = 0;
  point.colour = (state.captureColour & 0x00FFFFFFu) |
                 (static_cast<uint32_t>(colourAlpha * 255.0f) << 24);
  // Unlike capture3D, the size has no floor: a u of 0 gives size 0.
  point.size = w * u;
  point.time = 0;
  lastSize_ = point.size;
  current_->appendPoint(point);
  return 0;
}
