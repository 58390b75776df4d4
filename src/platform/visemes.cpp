#include "platform/visemes.h"

#include <initializer_list>

namespace platform {
namespace {

struct PhonemeViseme {
  std::string_view ipa;
  int viseme;
};

// The longest entry that begins a phoneme decides: "aɪə" is the "aɪ" of
// "fire", "iː" the "i" of "see", "n̩" the "n" of "button". English first,
// then the sounds of the other European voices.
constexpr PhonemeViseme table[] = {
    // vowels
    {"a", 1}, {"æ", 1}, {"ɐ", 1}, {"ə", 1}, {"ʌ", 1},
    {"ɑ", 2},
    {"ɒ", 3}, {"ɔ", 3},
    {"e", 4}, {"ɛ", 4}, {"ʊ", 4}, {"œ", 4},
    {"ɜ", 5}, {"ɚ", 5}, {"ɝ", 5},
    {"i", 6}, {"ɪ", 6}, {"ᵻ", 6}, {"ɨ", 6},
    {"u", 7}, {"ɯ", 7}, {"y", 7}, {"ʏ", 7},
    {"o", 8}, {"ø", 8}, {"ɵ", 8},
    // diphthongs
    {"eɪ", 4}, {"oʊ", 8}, {"əʊ", 8}, {"aʊ", 9}, {"ɔɪ", 10}, {"ɔʏ", 10}, {"aɪ", 11},
    // consonants
    {"h", 12}, {"ɦ", 12}, {"ħ", 12}, {"ʔ", 12},
    {"ɹ", 13}, {"r", 13}, {"ʁ", 13}, {"ɻ", 13},
    {"l", 14}, {"ɫ", 14}, {"ʎ", 14}, {"ɬ", 14}, {"əl", 14},
    {"s", 15}, {"z", 15}, {"ts", 15}, {"dz", 15},
    {"ʃ", 16}, {"ʒ", 16}, {"tʃ", 16}, {"dʒ", 16}, {"ç", 16}, {"ɕ", 16}, {"ʑ", 16}, {"ʂ", 16}, {"ʐ", 16},
    {"θ", 17}, {"ð", 17},
    {"f", 18}, {"v", 18}, {"ʋ", 18},
    {"t", 19}, {"d", 19}, {"n", 19}, {"ɾ", 19}, {"ɲ", 19}, {"ɳ", 19}, {"ʈ", 19}, {"ɖ", 19},
    {"k", 20}, {"ɡ", 20}, {"g", 20}, {"ŋ", 20}, {"x", 20}, {"ɣ", 20}, {"χ", 20}, {"q", 20}, {"c", 20}, {"ɟ", 20},
    {"p", 21}, {"b", 21}, {"m", 21}, {"β", 21}, {"ɸ", 21},
    // glides
    {"j", 6}, {"w", 7}, {"ʍ", 7}, {"ɥ", 7},
};

constexpr int unknownPhonemeViseme = 1;

}  // namespace

int visemeForPhoneme(std::string_view ipa) {
  // Stress marks may lead a phoneme's name.
  for (std::string_view stress : {"ˈ", "ˌ"}) {
    if (ipa.starts_with(stress)) ipa.remove_prefix(stress.size());
  }
  if (ipa.empty()) return silentViseme;
  const PhonemeViseme* best = nullptr;
  for (const PhonemeViseme& entry : table) {
    if (ipa.starts_with(entry.ipa) && (!best || entry.ipa.size() > best->ipa.size())) best = &entry;
  }
  return best ? best->viseme : unknownPhonemeViseme;
}

}  // namespace platform
