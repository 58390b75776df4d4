#include "app/show_length.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "news/plain_text.h"
#include "news/speech_state.h"
#include "platform/utf8.h"
#include "timeline/part_manager.h"

namespace {

// A first guess of the voice's pace, before any utterance was heard.
constexpr double charactersPerSecond = 14.0;
// What an utterance costs besides its words: the synthesiser's pause after
// it, and the turn of the show that starts the next.
constexpr double utteranceGapMs = 300;

// The speed an utterance starts with, "<rate speed="n"/>" making the voice
// 3^(n/10) times as fast, as the speech markup does.
double speedOf(const std::string& markup) {
  const std::string tag = "<rate speed=\"";
  if (markup.rfind(tag, 0) != 0) return 1;
  const int speed = std::atoi(markup.c_str() + tag.size());
  return std::pow(3.0, std::clamp(speed, -10, 10) / 10.0);
}

}  // namespace

ShowLengthEstimate::ShowLengthEstimate(PartManager& parts) {
  for (const auto& part : parts.root().children()) {
    if (part->length > 0)
      fixedMs_ += part->length;
    else
      addSpeech(*part);
  }
}

void ShowLengthEstimate::addSpeech(const State& state) {
  if (const auto* speech = dynamic_cast<const SpeechState*>(&state)) {
    const std::string markup = platform::encodeUtf8(speech->text);
    const double words = static_cast<double>(plainText(markup).size());
    utteranceMs_.push_back(words / charactersPerSecond * 1000 / speedOf(markup) + utteranceGapMs);
    guessedMs_ += utteranceMs_.back();
  }
  if (const auto* group = dynamic_cast<const StateGroup*>(&state))
    for (const auto& child : group->children()) addSpeech(*child);
}

void ShowLengthEstimate::heard(int64_t heardMs) {
  if (heardCount_ >= utteranceMs_.size()) return;
  heardGuessMs_ += utteranceMs_[heardCount_++];
  heardMs_ += static_cast<double>(heardMs) + utteranceGapMs;
}

int64_t ShowLengthEstimate::expectedMs() const {
  // The pace measured so far holds for the rest of the show.
  const double pace = heardGuessMs_ > 0 ? heardMs_ / heardGuessMs_ : 1.0;
  return fixedMs_ + static_cast<int64_t>(guessedMs_ * pace);
}
