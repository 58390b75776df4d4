// Which pictures the show can paint: JPEG, GIF and PNG, known by a file name
// or by a MIME type. The feed parser picks an item's picture by this, and
// the news event asks the same before it fetches one.
#pragma once

#include <string_view>

namespace ember::rss {

// Whether the address's path (before any query or fragment) ends in .jpg,
// .jpeg, .gif or .png, in any letter case.
bool namesPicture(std::string_view address);

// Whether the MIME type (any letter case, parameters after ';' aside) is
// one of JPEG, GIF or PNG.
bool isPictureType(std::string_view type);

}  // namespace ember::rss
