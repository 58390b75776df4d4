// Several transformers applied one after another, in list order.
#pragma once

#include <vector>

#include "paint/stroke_transformer.h"

class SOT_EffectStack : public StrokeTransformer {
 public:
  // An empty stack leaves `out` as it was.
  void transform(const StrokePoint& in, StrokePoint& out) override;

  // Not owned: each must outlive its use here.
  std::vector<StrokeTransformer*> transformers;
};
