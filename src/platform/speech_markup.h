// The show writes its speech as text with a small XML markup:
//   <rate speed="n">...</rate>     speaking rate times 3^(n/10), n in -10..10
//   <pitch middle="n">...</pitch>  voice pitch times 2^(n/24)
//   <emph>...</emph>               emphasis
// The empty-element forms (<rate speed="-3"/>) hold to the end of the
// enclosing element, or of the text. espeak-ng speaks SSML instead; this is
// the translation.
#pragma once

#include <string>

namespace platform {

// Translates marked-up UTF-8 text to espeak-ng SSML wrapped in <speak>.
// Tolerant of anything: unknown tags and comments are dropped, never spoken;
// a '<', '>' or '&' that is not markup is spoken as the character it is
// (so "AT&T" and "a < b" keep their symbols); overlapping elements are
// closed and reopened so the result is always well formed; out-of-range
// numbers are clamped; invalid UTF-8 bytes and control characters become
// spaces.
std::string sapiToSsml(const std::string& sapiUtf8);

}  // namespace platform
