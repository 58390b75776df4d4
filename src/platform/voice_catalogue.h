// The voices espeak-ng has, and how a request such as "en-gb+m3" names one.
// Private to the speech engine.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct VoiceEntry {
  std::string identifier;  // "gmw/en-US"; variants "!v/m3"
  std::string name;        // "English (America)"
  std::vector<std::pair<int, std::string>> languages;  // priority (lower is better), language ("en-us")
};

class VoiceCatalogue {
 public:
  VoiceCatalogue() = default;
  VoiceCatalogue(std::vector<VoiceEntry> voices, std::vector<VoiceEntry> variants);

  // The voice name espeak-ng takes for a request "voice" or "voice+variant",
  // or nothing when either part is unknown. The voice is matched, ignoring
  // case, by identifier, by the identifier's last part ("en-US"), by name,
  // and last by language (the voice that prefers it most); the variant by
  // its file name ("m3") or its name.
  std::optional<std::string> resolve(std::string_view request) const;

  bool empty() const { return voices_.empty(); }
  // The identifier of the first voice; the catalogue must not be empty.
  const std::string& first() const { return voices_.front().identifier; }

 private:
  std::vector<VoiceEntry> voices_;
  std::vector<VoiceEntry> variants_;
};

}  // namespace platform
