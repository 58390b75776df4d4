#include "app/show_length.h"

#include "news/plain_text.h"
#include "news/speech_state.h"
#include "platform/utf8.h"
#include "timeline/part_manager.h"

namespace {

// A news anchor's pace, the show's slower delivery included.
constexpr double charactersPerSecond = 12.0;
// The synthesiser's pause after a sentence.
constexpr int64_t pauseMs = 300;

int64_t speechMs(const State& state) {
  int64_t ms = 0;
  if (const auto* speech = dynamic_cast<const SpeechState*>(&state)) {
    const std::string words = plainText(platform::encodeUtf8(speech->text));
    ms += static_cast<int64_t>(static_cast<double>(words.size()) / charactersPerSecond * 1000) + pauseMs;
  }
  if (const auto* group = dynamic_cast<const StateGroup*>(&state))
    for (const auto& child : group->children()) ms += speechMs(*child);
  return ms;
}

}  // namespace

int64_t estimateShowLength(PartManager& parts) {
  int64_t total = 0;
  for (const auto& part : parts.root().children()) total += part->length > 0 ? part->length : speechMs(*part);
  return total;
}
