/*
 * Produces only the echoes. Two delay lines of equal length are used: the mono mix enters the left
 * line, and each line's output is fed into the other, so successive repeats alternate sides. Every
 * write passes through a 2800 Hz low-pass and then a 350 Hz high-pass, which strips treble and
 * bass again on each bounce.
 */
#include "ping_pong_delay.h"

#include "svf_filter.h"

StereoBuffer PingPongDelay::process(const StereoBuffer& input) const {
  const size_t length = secondsToFrames(delay_);
  const float feedback = static_cast<float>(feedback_);
  std::vector<float> lineLeft(length), lineRight(length);
  SvfFilter darkenLeft(2800.0, 0.6), darkenRight(2800.0, 0.6);
  SvfFilter thinLeft(350.0, 0.6), thinRight(350.0, 0.6);
  StereoBuffer wet(input.frames());
  size_t index = 0;
  for (size_t i = 0; i < input.frames(); ++i) {
    // A slot is read before it is overwritten, so the value read was written exactly length frames
    // earlier.
    float fromLeft = lineLeft[index];
    float fromRight = lineRight[index];
    wet.left[i] = fromLeft;
    wet.right[i] = fromRight;
    // The mono input enters on the left; each side feeds the other.
    float mono = (input.left[i] + input.right[i]) * 0.5f;
    lineLeft[index] = thinLeft.process(darkenLeft.process(mono + fromRight * feedback).low).high;
    lineRight[index] = thinRight.process(darkenRight.process(fromLeft * feedback).low).high;
    if (++index == length) index = 0;
  }
  return wet;
}
