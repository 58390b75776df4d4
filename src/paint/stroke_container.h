// Anything that strokes can be made in and handed to: a canvas, a stroke
// object, a group of stroke objects.
#pragma once

#include <memory>

#include "paint/stroke.h"

class StrokeContainer {
 public:
  virtual ~StrokeContainer() = default;
  // Makes an empty stroke of 64 points, adds it and returns it.
  virtual std::shared_ptr<Stroke> newStroke();
  virtual void addStroke(std::shared_ptr<Stroke> stroke) = 0;
};
