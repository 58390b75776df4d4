// What the end credits say.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CreditLine {
  std::string text;
  float scale = 1;       // of the stroke font
  uint32_t colour = 0;   // ARGB
  float gapBefore = 0;   // extra space above, in line heights
};

// The show's name, where the news comes from (the hosts of the news feeds of
// `feedList`), the music, the voices, the libraries and the fonts.
std::vector<CreditLine> creditLines(const std::string& feedList);
