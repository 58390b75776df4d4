// The language of a story: as its feed declares it ("en-US", "ru_RU", "de")
// made a lower-case tag ("en-us", "ru-ru", "de"), or told from its text.
#pragma once

#include <string>

// The declared language as a tag of letters and digits joined by "-",
// lower case; empty when it is none ("", "x y", "<b>").
std::string languageTag(const std::string& declared);
// The language of a tag without its region: "en" of "en-us".
std::string primaryLanguage(const std::string& tag);
// The language a text is most likely in, from its letters and its commonest
// words: the script tells Russian (Cyrillic), Greek, Arabic, Hebrew, Hindi
// (Devanagari), Chinese (Han), Japanese (kana), Korean and Thai; among
// Latin texts, common words tell English, German, French, Spanish, Italian,
// Portuguese, Dutch, Polish, Czech and Turkish. It cannot tell apart the
// languages that share a script and were not listed (Ukrainian is read as
// Russian, Catalan as Spanish or French); a text it cannot place is English.
std::string guessLanguage(const std::wstring& text);
