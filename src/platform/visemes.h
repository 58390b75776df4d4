// Mouth shapes for speech. The show draws one of 22 mouth shapes, numbered
// as the classic desktop speech engines number their visemes:
//   0 silence       6 y iy ih ix     12 h      18 f v
//   1 ae ax ah      7 w uw           13 r      19 d t n
//   2 aa            8 ow             14 l      20 k g ng
//   3 ao            9 aw             15 s z    21 p b m
//   4 ey eh uh     10 oy             16 sh ch jh zh
//   5 er           11 ay             17 th dh
#pragma once

#include <string_view>

namespace platform {

constexpr int silentViseme = 0;

// The viseme of one phoneme as espeak-ng names it in IPA ("aɪ", "tʃ", "iː";
// the empty name is a pause). IPA rather than espeak's own phoneme names,
// which differ from language to language. A phoneme the table does not know
// gets the half-open mouth of viseme 1.
int visemeForPhoneme(std::string_view ipa);

}  // namespace platform
