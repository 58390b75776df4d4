// A stroke container that only keeps what it is handed, in order.
#pragma once

#include <memory>
#include <vector>

#include "paint/stroke_container.h"

struct CollectingContainer : StrokeContainer {
  void addStroke(std::shared_ptr<Stroke> stroke) override { strokes.push_back(std::move(stroke)); }
  std::vector<std::shared_ptr<Stroke>> strokes;
};
