/*
 * Passes each transformer's result on as the next one's input.
 */
#include "paint/sot_effect_stack.h"

void SOT_EffectStack::transform(const StrokePoint& in, StrokePoint& out) {
  StrokePoint step = in;
  for (StrokeTransformer* transformer : transformers) {
    transformer->transform(step, out);
    step = out;
  }
}
