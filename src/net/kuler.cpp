/*
 * Keeps the show's five-colour palette and replaces it from the first item of the "kuler" feed
 * when that channel reaches onChannel. paletteOf falls back to one built-in instance when the show
 * context holds no Kuler.
 */
#include "net/kuler.h"

#include <cstdio>
#include <string>

namespace ember {
Kuler::Kuler() : colours_{0xFFBF2A2A, 0xFFF2F2F2, 0xFF92282C, 0xFF262626, 0xFF5F1F20} {}

void Kuler::onChannel(const std::string& feedId, const std::shared_ptr<rss::Channel>& channel) {
  if (feedId != "kuler") return;
  received_ = 1;
  if (!channel || channel->items.empty()) return;
  const std::string& description = channel->items.front()->value("description");
  // The colours follow the last colon: "Hex: BF2A2A, F2F2F2, ...".
  const size_t colon = description.rfind(':');
  if (colon == std::string::npos) return;
  const size_t first = description.find_first_not_of("\n\t", colon + 1);
  if (first == std::string::npos) return;
  // That character is the blank after the colon, and is always skipped.
  size_t p = first + 1;
  // Each colour is six hex digits, then ", " before the next one, hence the step of 8. In "Hex:
  // BF2A2A, F2F2F2", p starts at 5 and reads "BF2A2A", then moves to 13. Colours past the text's
  // end keep their earlier values.
  for (int k = 0; k < 5 && p < description.size(); ++k, p += 8) {
    const std::string digits = description.substr(p, 6);
    unsigned int value = 0;
    if (std::sscanf(digits.c_str(), "%X", &value) != 1) value = 0;
    colours_[k] = value | 0xFF000000u;
  }
}

// Negative numbers wrap too: -1 gives -1 % 5 = -1, then 4.
uint32_t Kuler::colour(int i) const { return colours_[((i % 5) + 5) % 5]; }

const Kuler& builtInPalette() {
  static const Kuler builtIn;
  return builtIn;
}

const Kuler& paletteOf(const ShowContext& context) {
  const Kuler* palette = context.find<Kuler>();
  return palette ? *palette : builtInPalette();
}

}  // namespace ember
