// The language codes of the containers: MP4 names a track's language with
// three letters (ISO 639-2/T), the show with a tag such as "ru" or "pt-br".
#pragma once

#include <string>

namespace ember::record {

// The three-letter code of the tag's language; "und" (undetermined) for a
// language it does not know.
std::string threeLetterLanguage(const std::string& tag);

}  // namespace ember::record
