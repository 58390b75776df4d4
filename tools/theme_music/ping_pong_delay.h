// A tempo-synced echo that bounces between left and right, each repeat a
// little darker and thinner than the one before.
#pragma once

#include "stereo_buffer.h"

class PingPongDelay {
 public:
  PingPongDelay(double delaySeconds, double feedback) : delay_(delaySeconds), feedback_(feedback) {}

  // The echoes only.
  StereoBuffer process(const StereoBuffer& input) const;

 private:
  double delay_;
  double feedback_;
};
