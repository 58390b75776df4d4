/*
 * Turns a channel frame into show milliseconds: frames past the origin, times 1000, over the
 * sample rate.
 */
#include "app/speech_timeline.h"

#include "platform/audio_output.h"

int64_t SpeechTimeline::showMs(uint64_t channelFrame) const {
  if (!origin_) return 0;
  return (static_cast<int64_t>(channelFrame) - static_cast<int64_t>(*origin_)) * 1000 /
         platform::audioSampleRate;
}
