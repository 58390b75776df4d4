// The two word lists that steer the news text: skip words, left out when a
// story's words are collected (articles, pronouns, days, titles: capitalised
// words that carry no news), and keywords, which the anchor stresses. Both
// compare without regard to letter case.
//
//   <skipwords><w>The</w><w>Monday</w>...</skipwords>
//
// Any root; every child element is one entry, its text the word (the
// element names are not looked at).
#pragma once

#include <map>
#include <string>
#include <vector>

// A copy with every character upper-cased (Unicode, not only ASCII), as a
// word in capitals is written: Greek without its accents.
std::wstring toUpperWord(const std::wstring& word);
// Whether the character is a capital letter of any script that has case
// (A-Z, É, Ł, Σ, Ж, ...).
bool isCapitalLetter(wchar_t c);
// Whether the character belongs to a word of a script without case (an
// Arabic, Devanagari or Han letter, or one of their marks): beyond ASCII,
// and neither blank, punctuation, digit, capital nor small letter.
bool isCaselessLetter(wchar_t c);

class WordLists {
 public:
  // Reads both files; Serializer::Exception when one cannot be read.
  explicit WordLists(const std::string& skipWordsFile = "data/skipwords.xml",
                     const std::string& keywordsFile = "data/keywords.xml");

  // A skip word of every language (`<w>The</w>`), or of the text's
  // language (`<w lang="de">Der</w>`; the primary language counts).
  bool isSkipWord(const std::wstring& word, const std::string& language = std::string()) const;
  bool isKeyword(const std::wstring& word) const;

 private:
  // Upper-cased, by language ("": every language).
  std::map<std::string, std::vector<std::wstring>> skipWords_;
  std::vector<std::wstring> keywords_;
};
