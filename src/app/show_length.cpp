#include "app/show_length.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "news/plain_text.h"
#include "news/speech_state.h"
#include "platform/utf8.h"
#include "timeline/part_manager.h"

namespace {

// A first guess of the voice's pace, before any spoken part has ended.
constexpr double charactersPerSecond = 14.0;
// What an utterance costs besides its words, at first guess.
constexpr double utteranceGapMs = 300;

// The speed an utterance starts with, "<rate speed="n"/>" making the voice
// 3^(n/10) times as fast, as the speech markup does.
double speedOf(const std::string& markup) {
  const std::string tag = "<rate speed=\"";
  if (markup.rfind(tag, 0) != 0) return 1;
  const int speed = std::atoi(markup.c_str() + tag.size());
  return std::pow(3.0, std::clamp(speed, -10, 10) / 10.0);
}

double speechMs(const State& state) {
  double ms = 0;
  if (const auto* speech = dynamic_cast<const SpeechState*>(&state)) {
    const std::string markup = platform::encodeUtf8(speech->text);
    const double characters = static_cast<double>(plainText(markup).size());
    ms += characters / charactersPerSecond * 1000 / speedOf(markup) + utteranceGapMs;
  }
  if (const auto* group = dynamic_cast<const StateGroup*>(&state))
    for (const auto& child : group->children()) ms += speechMs(*child);
  return ms;
}

}  // namespace

ShowLengthEstimate::ShowLengthEstimate(PartManager& parts) {
  for (const auto& part : parts.root().children()) {
    if (part->length > 0)
      parts_.push_back({false, static_cast<double>(part->length)});
    else
      parts_.push_back({true, speechMs(*part)});
  }
}

bool ShowLengthEstimate::partPlaying(size_t index, double showMs) {
  if (index == current_) return false;
  if (current_ < parts_.size() && parts_[current_].spoken) {
    spokenGuessMs_ += parts_[current_].ms;
    spokenMs_ += showMs - currentBegan_;
  }
  current_ = index;
  currentBegan_ = showMs;
  return true;
}

int64_t ShowLengthEstimate::expectedMs() const {
  // The pace measured so far holds for the rest of the show.
  const double pace = spokenGuessMs_ > 0 ? spokenMs_ / spokenGuessMs_ : 1.0;
  double ms = currentBegan_;
  for (size_t i = current_; i < parts_.size(); ++i)
    ms += parts_[i].spoken ? parts_[i].ms * pace : parts_[i].ms;
  return static_cast<int64_t>(ms);
}
