/*
 * Makes declared language tags uniform and guesses a text's language. guessLanguage counts letters
 * by script first. It matches lower-cased Latin words against short word lists only when no other
 * script outnumbers the Latin letters.
 */
#include "news/language.h"

#include <array>
#include <cctype>
#include <map>
#include <vector>

namespace {

// The language a letter's script belongs to; empty for Latin and the rest.
const char* scriptLanguage(wchar_t c) {
  // The Unicode blocks are Cyrillic, Greek, Arabic, Hebrew, Devanagari, hiragana and katakana
  // together, CJK ideographs, Hangul syllables and Thai.
  if (c >= 0x0400 && c <= 0x04FF) return "ru";
  if (c >= 0x0370 && c <= 0x03FF) return "el";
  if (c >= 0x0600 && c <= 0x06FF) return "ar";
  if (c >= 0x0590 && c <= 0x05FF) return "he";
  if (c >= 0x0900 && c <= 0x097F) return "hi";
  if (c >= 0x3040 && c <= 0x30FF) return "ja";
  if (c >= 0x4E00 && c <= 0x9FFF) return "zh";
  if (c >= 0xAC00 && c <= 0xD7AF) return "ko";
  if (c >= 0x0E00 && c <= 0x0E7F) return "th";
  return "";
}

struct CommonWords {
  const char* language;
  std::array<const wchar_t*, 6> words;
};

// A few of each language's commonest short words, none shared with another
// language of the list.
const CommonWords latinLanguages[] = {
    {"en", {L"the", L"and", L"of", L"is", L"was", L"with"}},
    {"de", {L"der", L"die", L"und", L"das", L"ist", L"nicht"}},
    {"fr", {L"le", L"les", L"et", L"des", L"est", L"une"}},
    {"es", {L"el", L"los", L"las", L"y", L"del", L"una"}},
    {"it", {L"il", L"che", L"gli", L"della", L"sono", L"per"}},
    {"pt", {L"os", L"não", L"uma", L"com", L"ao", L"dos"}},
    {"nl", {L"het", L"een", L"van", L"niet", L"zijn", L"ook"}},
    {"pl", {L"się", L"nie", L"jest", L"że", L"na", L"z"}},
    {"cs", {L"je", L"se", L"že", L"jsou", L"ve", L"který"}},
    {"tr", {L"bir", L"ve", L"bu", L"için", L"ile", L"olarak"}},
};

std::vector<std::wstring> lowerWords(const std::wstring& text) {
  std::vector<std::wstring> words;
  std::wstring word;
  // The appended blank ends the last word. Only ASCII letters are lowered; characters above 0x7F
  // join words unchanged, so "Não" becomes "não".
  for (wchar_t c : text + L' ') {
    const bool capital = c >= L'A' && c <= L'Z';
    if (capital || (c >= L'a' && c <= L'z') || c > 0x7F) {
      word += capital ? static_cast<wchar_t>(c - L'A' + L'a') : c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

}  // namespace

// Surrounding whitespace is trimmed, and a '-' or '_' after a letter or digit becomes '-', so "
// ru_RU " gives "ru-ru". A leading or doubled separator, or any other character, gives an empty
// tag.
std::string languageTag(const std::string& declared) {
  const size_t first = declared.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const size_t last = declared.find_last_not_of(" \t\r\n");
  std::string tag;
  for (char c : declared.substr(first, last - first + 1)) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u))
      tag += static_cast<char>(std::tolower(u));
    else if ((c == '-' || c == '_') && !tag.empty() && tag.back() != '-')
      tag += '-';
    else
      return "";
  }
  while (!tag.empty() && tag.back() == '-') tag.pop_back();
  // A language is two or three letters, then its region or script.
  const std::string primary = primaryLanguage(tag);
  // "english" fails here, since its primary part has seven letters.
  if (primary.size() < 2 || primary.size() > 3) return "";
  return tag;
}

std::string primaryLanguage(const std::string& tag) { return tag.substr(0, tag.find('-')); }

std::string guessLanguage(const std::wstring& text) {
  std::map<std::string, int> scripts;
  int latin = 0;
  for (wchar_t c : text) {
    if (const char* language = scriptLanguage(c); *language) {
      ++scripts[language];
    } else if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z')) {
      ++latin;
    }
  }
  // Japanese writes Han too: any kana makes it Japanese.
  if (scripts.count("ja")) return "ja";
  std::string best;
  // Latin letters set the bar, so a script wins only with more letters than the Latin ones; on
  // equal counts the tag first in map order wins.
  int bestCount = latin;
  for (const auto& [language, count] : scripts) {
    if (count > bestCount) {
      best = language;
      bestCount = count;
    }
  }
  if (!best.empty()) return best;

  // Each whole word found in a language's list scores that language, so "the cat and the dog"
  // scores en 3.
  std::map<std::string, int> hits;
  for (const std::wstring& word : lowerWords(text))
    for (const CommonWords& common : latinLanguages)
      for (const wchar_t* known : common.words)
        if (word == known) ++hits[common.language];
  // With no hit at all the result stays English; ties go to the language listed first.
  best = "en";
  int bestHits = 0;
  for (const CommonWords& common : latinLanguages) {
    if (hits[common.language] > bestHits) {
      best = common.language;
      bestHits = hits[common.language];
    }
  }
  return best;
}
