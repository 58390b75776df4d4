// Maps a source point of a stroke object to its display point.
#pragma once

#include "paint/stroke_point.h"

class StrokeTransformer {
 public:
  virtual ~StrokeTransformer() = default;
  // `out` becomes a copy of `in` with a new position.
  virtual void transform(const StrokePoint& in, StrokePoint& out) = 0;
};
