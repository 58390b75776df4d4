/*
 * Resolves a voice request against two lists, voices and variants, matching case-insensitively.
 * resolve splits the request at the first '+'. It looks the voice up by name and then by language,
 * and the variant by name only, and returns nothing when either part misses. The result joins the
 * voice's full identifier with the variant's file name.
 */
#include "platform/voice_catalogue.h"

#include <algorithm>

namespace platform {
namespace {

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  // Only ASCII letters are folded, so non-ASCII names must match byte for byte.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

std::string_view fileName(std::string_view identifier) {
  const size_t slash = identifier.rfind('/');
  return slash == std::string_view::npos ? identifier : identifier.substr(slash + 1);
}

bool isCalled(const VoiceEntry& voice, std::string_view request) {
  return equalIgnoringCase(voice.identifier, request) || equalIgnoringCase(fileName(voice.identifier), request) ||
         equalIgnoringCase(voice.name, request);
}

const VoiceEntry* byName(const std::vector<VoiceEntry>& voices, std::string_view request) {
  // The first matching entry in list order wins, so the order of the lists settles any tie.
  const auto found = std::find_if(voices.begin(), voices.end(), [&](const VoiceEntry& v) { return isCalled(v, request); });
  return found == voices.end() ? nullptr : &*found;
}

const VoiceEntry* byLanguage(const std::vector<VoiceEntry>& voices, std::string_view language) {
  const VoiceEntry* best = nullptr;
  int bestPriority = 0;
  for (const VoiceEntry& voice : voices) {
    for (const auto& [priority, spoken] : voice.languages) {
      // The strict < keeps the earlier voice when priorities tie. Example: voices listing "en" at
      // priorities 5 and 2 resolve to the one with 2.
      if (equalIgnoringCase(spoken, language) && (!best || priority < bestPriority)) {
        best = &voice;
        bestPriority = priority;
      }
    }
  }
  return best;
}

}  // namespace

VoiceCatalogue::VoiceCatalogue(std::vector<VoiceEntry> voices, std::vector<VoiceEntry> variants)
    : voices_(std::move(voices)), variants_(std::move(variants)) {}

std::optional<std::string> VoiceCatalogue::resolve(std::string_view request) const {
  const size_t plus = request.find('+');
  // With no '+', npos makes substr take the whole request, and the variant step is skipped.
  const std::string_view voiceRequest = request.substr(0, plus);
  const VoiceEntry* voice = byName(voices_, voiceRequest);
  if (!voice) voice = byLanguage(voices_, voiceRequest);
  if (!voice) return std::nullopt;
  std::string name = voice->identifier;
  if (plus != std::string_view::npos) {
    const VoiceEntry* variant = byName(variants_, request.substr(plus + 1));
    if (!variant) return std::nullopt;
    name += '+';
    // Only the variant's file name is appended, so "gmw/en-US" with "!v/m3" gives "gmw/en-US+m3".
    name += fileName(variant->identifier);
  }
  return name;
}

}  // namespace platform
