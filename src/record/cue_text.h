// Subtitle text made safe for every place it goes: valid UTF-8, lines
// joined by '\n', no blank lines (a blank line ends a cue in .srt), no
// control characters, no spaces or breaks at either end.
#pragma once

#include <cstddef>
#include <string>

namespace ember::record {

// Invalid UTF-8 becomes U+FFFD; "\r\n" and '\r' become '\n'; tabs become
// spaces; other control characters go.
std::string cleanCueText(const std::string& text);

// The longest start of `text` of at most `maxBytes` bytes that does not cut a
// UTF-8 sequence. `text` must be valid UTF-8.
std::string truncateUtf8(const std::string& text, size_t maxBytes);

}  // namespace ember::record
