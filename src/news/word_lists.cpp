#include "news/word_lists.h"

#include <algorithm>
#include <locale>

#include "news/language.h"
#include "serializer/document.h"
#include "platform/utf8.h"

namespace {

// Upper-casing by the Unicode tables of the C library's UTF-8 locale; the
// plain C locale (which knows ASCII only) when that one is missing.
const std::ctype<wchar_t>& wideCharacters() {
  static const std::locale locale = [] {
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
      try {
        return std::locale(name);
      } catch (const std::runtime_error&) {
      }
    }
    return std::locale::classic();
  }();
  return std::use_facet<std::ctype<wchar_t>>(locale);
}

// The file's words, upper-cased, by the primary language of their "lang"
// attribute ("" without one).
std::map<std::string, std::vector<std::wstring>> readWords(const std::string& fileName) {
  std::map<std::string, std::vector<std::wstring>> words;
  Serializer::DocumentFileReader document(fileName);
  Serializer::ElementReader* root = document.nextChild();
  if (!root) return words;
  while (Serializer::ElementReader* entry = root->nextChild()) {
    std::string text, language;
    entry->readAttribute("lang", &language);
    entry->readText(&text);
    words[primaryLanguage(languageTag(language))].push_back(toUpperWord(platform::decodeUtf8(text)));
  }
  return words;
}

bool listed(const std::vector<std::wstring>& list, const std::wstring& word) {
  return std::find(list.begin(), list.end(), toUpperWord(word)) != list.end();
}

}  // namespace

std::wstring toUpperWord(const std::wstring& word) {
  std::wstring upper = word;
  wideCharacters().toupper(upper.data(), upper.data() + upper.size());
  // Greek capitals carry no accent in a word written all in capitals
  // (ΑΘΗΝΑ, not ΑΘΉΝΑ); a diaeresis stays.
  for (wchar_t& c : upper) {
    switch (c) {
      case L'\u0386': c = L'\u0391'; break;  // Ά
      case L'\u0388': c = L'\u0395'; break;  // Έ
      case L'\u0389': c = L'\u0397'; break;  // Ή
      case L'\u038A': c = L'\u0399'; break;  // Ί
      case L'\u038C': c = L'\u039F'; break;  // Ό
      case L'\u038E': c = L'\u03A5'; break;  // Ύ
      case L'\u038F': c = L'\u03A9'; break;  // Ώ
      case L'\u0390': c = L'\u03AA'; break;  // ΐ
      case L'\u03B0': c = L'\u03AB'; break;  // ΰ
      default: break;
    }
  }
  return upper;
}

bool isCapitalLetter(wchar_t c) { return wideCharacters().is(std::ctype_base::upper, c); }

bool isCaselessLetter(wchar_t c) {
  constexpr auto notInWords = std::ctype_base::space | std::ctype_base::digit |
                              std::ctype_base::upper | std::ctype_base::lower;
  if (c <= 0x7F || wideCharacters().is(notInWords, c)) return false;
  // The C library files some marks that sit inside words (the virama of
  // the Indic scripts, Arabic vowel signs) as punctuation.
  const bool mark = (c >= 0x0300 && c <= 0x036F) || (c >= 0x064B && c <= 0x065F) ||
                    (c >= 0x0900 && c <= 0x0DFF && c != 0x0964 && c != 0x0965);
  return mark || !wideCharacters().is(std::ctype_base::punct, c);
}

WordLists::WordLists(const std::string& skipWordsFile, const std::string& keywordsFile)
    : skipWords_(readWords(skipWordsFile)), keywords_(readWords(keywordsFile)[""]) {}

bool WordLists::isSkipWord(const std::wstring& word, const std::string& language) const {
  for (const std::string& list : {std::string(), primaryLanguage(language)}) {
    auto found = skipWords_.find(list);
    if (found != skipWords_.end() && listed(found->second, word)) return true;
  }
  return false;
}

bool WordLists::isKeyword(const std::wstring& word) const { return listed(keywords_, word); }
