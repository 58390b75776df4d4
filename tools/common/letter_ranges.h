// The letters both fonts of the show draw beyond printable ASCII, so that
// stories in the languages the show reads get their own letters: Latin-1
// and Latin Extended-A, the Romanian letters with a comma below, Greek with
// its tonos and dialytika letters, and Cyrillic with the Ukrainian,
// Belarusian, Serbian and Macedonian letters. The tools make them, the
// tests check them, and the preview sheets list them.
#pragma once

#include <vector>

struct LetterRange {
  char32_t first;
  char32_t last;
};

// Greek leaves out the code points that are not assigned (U+038B, U+038D,
// U+03A2) and the ano teleia (U+0387), a stop rather than a letter.
inline constexpr LetterRange kLetterRanges[] = {
    {0x00C0, 0x00FF}, {0x0100, 0x017F}, {0x0218, 0x021B}, {0x0386, 0x0386},
    {0x0388, 0x038A}, {0x038C, 0x038C}, {0x038E, 0x03A1}, {0x03A3, 0x03CE},
    {0x0400, 0x045F}, {0x0490, 0x0491},
};

inline std::vector<char32_t> letterCodes() {
  std::vector<char32_t> codes;
  for (const LetterRange& range : kLetterRanges)
    for (char32_t code = range.first; code <= range.last; ++code) codes.push_back(code);
  return codes;
}
