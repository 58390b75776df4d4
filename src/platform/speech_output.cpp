/*
 * Holds one utterance's samples and sorted events behind one mutex, so the synthesis thread can
 * append while other threads copy, poll or wait. append and finish change state under the lock and
 * then wake every waiter on changed_. waitFor sleeps on that condition until the wanted sample
 * exists or finish has run.
 */
#include "platform/speech_output.h"

#include <algorithm>

namespace platform {

SpeechOutput::SpeechOutput(int sampleRate) : sampleRate_(sampleRate) {}

size_t SpeechOutput::available() const {
  std::lock_guard lock(mutex_);
  return samples_.size();
}

bool SpeechOutput::finished() const {
  std::lock_guard lock(mutex_);
  return finished_;
}

size_t SpeechOutput::read(size_t position, float* out, size_t count) const {
  std::lock_guard lock(mutex_);
  if (position >= samples_.size()) return 0;
  count = std::min(count, samples_.size() - position);
  // Dividing by 32768 maps -32768 to exactly -1.0 and 32767 to just under 1.0.
  std::transform(samples_.begin() + static_cast<std::ptrdiff_t>(position),
                 samples_.begin() + static_cast<std::ptrdiff_t>(position + count), out,
                 [](int16_t sample) { return static_cast<float>(sample) / 32768.0f; });
  return count;
}

bool SpeechOutput::waitFor(size_t position, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // The predicate is rechecked after each wakeup, so a spurious one cannot return early; false
  // means the timeout passed with neither condition met.
  return changed_.wait_for(lock, timeout, [&] { return samples_.size() > position || finished_; });
}

std::vector<SpeechEvent> SpeechOutput::events(size_t fromSample, size_t toSample) const {
  std::lock_guard lock(mutex_);
  const auto bySample = [](const SpeechEvent& event, size_t sample) { return event.sample < sample; };
  const auto first = std::lower_bound(events_.begin(), events_.end(), fromSample, bySample);
  // The max keeps last at or after first, so a reversed range such as events(100, 40) is empty
  // rather than invalid.
  const auto last = std::lower_bound(first, events_.end(), std::max(fromSample, toSample), bySample);
  return {first, last};
}

std::string SpeechOutput::error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

void SpeechOutput::append(const int16_t* samples, size_t count, const std::vector<SpeechEvent>& events) {
  {
    std::lock_guard lock(mutex_);
    samples_.insert(samples_.end(), samples, samples + count);
    for (const SpeechEvent& event : events) {
      // Keeps the order by sample, and the order of arrival among equals.
      const auto after = std::upper_bound(events_.begin(), events_.end(), event.sample,
                                          [](size_t sample, const SpeechEvent& e) { return sample < e.sample; });
      events_.insert(after, event);
    }
  }
  // Notifying after the lock is released spares woken readers from blocking at once on the mutex.
  changed_.notify_all();
}

void SpeechOutput::finish(const std::string& error) {
  {
    std::lock_guard lock(mutex_);
    finished_ = true;
    error_ = error;
  }
  changed_.notify_all();
}

}  // namespace platform
