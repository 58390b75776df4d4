// One story of the show: the sentences the anchor reads, the capitalised
// words of its title and text, the keyword shown as the headline, and the
// picture, which loads in the background.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/value_set.h"

class WordLists;

namespace ember {
class TextureManager;
class TextureProxy;
}  // namespace ember

class NewsEvent {
 public:
  // Feed text is anyone's: a title or description longer than this (in
  // characters, once plain) is cut, after its last sentence mark within the
  // limit if there is one in the second half, else at a blank, so that no
  // feed makes an endless headline or an hour of speech. About two
  // sentences of a headline; about a minute and a half of reading.
  static constexpr size_t longestTitle = 200;
  static constexpr size_t longestDescription = 1200;

  // The event of one feed item: its title and description made plain text
  // (feeds send HTML) and cut to length, the words collected from both (skip words left out),
  // the description split into sentences, the keyword chosen, and the
  // picture asked of `textures` (when given) if the item names a usable one.
  // `language` is the story's as its feed declares it (a tag); empty, it is
  // told from the text. It chooses the skip words besides those of every
  // language.
  NewsEvent(std::shared_ptr<ember::rss::Item> item, const WordLists& wordLists,
            ember::TextureManager* textures, const std::string& language = std::string());

  std::shared_ptr<ember::rss::Item> item;
  // The most frequent collected word, upper-cased; empty without words.
  std::wstring keyword;
  std::string keywordUtf8;
  std::vector<std::wstring> sentences;
  std::vector<std::wstring> words;
  // Empty when the item has no picture the show may load.
  std::shared_ptr<ember::TextureProxy> picture;
  // The id of the feed that brought it.
  std::string feedId;
  // The language it is told in ("en", "ru", "pt-br"; see language.h).
  std::string language;
};

// The characters that end a word: blank , . : ; " ! ?, the sentence marks
// below, and the commas of Chinese, Japanese and Arabic (、，،).
bool isWordDelimiter(wchar_t c);
// Appends the words of `text` that start at a capital letter (of any script
// with case) and run to a word delimiter (or the end), unless they are skip
// words. A word in lower case is left out, or taken from its first capital
// on.
void collectWords(const std::wstring& text, const WordLists& wordLists,
                  std::vector<std::wstring>& words, const std::string& language = std::string());
// Appends the words of `text` written in letters without case (Arabic,
// Devanagari, Han, ...), two letters or more, unless they are skip words:
// where no word is capitalised, every word may be the keyword. A text
// without spaces (Chinese) gives its clauses.
void collectCaselessWords(const std::wstring& text, const WordLists& wordLists,
                          std::vector<std::wstring>& words, const std::string& language = std::string());
// The pieces of `text` that end in ".", ";", "!", "?", "。", "！", "？", "।"
// or "؟", and the text after
// the last of them, with blanks and tabs trimmed; blank pieces are dropped.
// A text of blanks alone is one sentence, as it stands.
std::vector<std::wstring> splitSentences(const std::wstring& text);
// The upper-cased word counted most often; of equal counts the one seen
// first. Words longer than longestKeyword are no word a headline can show
// (a run of letters without blanks) and are passed over.
constexpr size_t longestKeyword = 24;
std::wstring chooseKeyword(const std::vector<std::wstring>& words);
// What the texture manager is asked for an item's picture address: a web
// address (http or https) as it is, or a local file (a relative path or a
// "file:" address) as "file:" and its path, which must lie inside data/.
// Only JPEG, GIF and PNG names, in any letter case, before any query or
// fragment; a web address may go without one when `mediaType` is a JPEG,
// GIF or PNG type. Nothing for anything else.
std::optional<std::string> pictureAddress(const std::string& mediaUrl,
                                          const std::string& mediaType);
