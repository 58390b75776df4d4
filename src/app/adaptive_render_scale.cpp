#include "app/adaptive_render_scale.h"

#include <algorithm>

namespace {

// Over the budget by this much before the scale drops: a frame rate just
// at the budget stays where it is.
constexpr double dropAbove = 1.1;
// The larger scale's frames, judged by the square of the scale, must fit in
// this share of the budget: room left so that the scale does not swing.
constexpr double raiseBelow = 0.85;

}  // namespace

AdaptiveRenderScale::AdaptiveRenderScale(double budgetMs, float highest)
    : budgetMs_(budgetMs),
      ceilingTenths_(std::clamp(static_cast<int>(highest * 10.0f + 0.001f), lowestTenths,
                                highestTenths)),
      tenths_(ceilingTenths_) {}

std::optional<float> AdaptiveRenderScale::frameDrawn(uint32_t drawMs) {
  totalMs_ += drawMs;
  if (++frames_ < framesJudged) return std::nullopt;
  const double meanMs = totalMs_ / frames_;
  totalMs_ = 0;
  frames_ = 0;

  int next = tenths_;
  if (meanMs > budgetMs_ * dropAbove) {
    next = std::max(lowestTenths, tenths_ - 1);
  } else if (tenths_ < ceilingTenths_) {
    const double grown = static_cast<double>((tenths_ + 1) * (tenths_ + 1)) / (tenths_ * tenths_);
    if (meanMs * grown < budgetMs_ * raiseBelow) next = tenths_ + 1;
  }
  if (next == tenths_) return std::nullopt;
  tenths_ = next;
  return scale();
}
