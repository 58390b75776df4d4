#include "news/news_event.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "net/file_getter.h"
#include "net/picture_kind.h"
#include "news/language.h"
#include "news/plain_text.h"
#include "news/word_lists.h"
#include "render/texture_manager.h"
#include "platform/utf8.h"

namespace {

// Latin marks, and the full stops and marks of Chinese and Japanese
// (。！？), Devanagari (।) and Arabic (؟).
bool isSentenceMark(wchar_t c) {
  return c == L'.' || c == L';' || c == L'!' || c == L'?' || c == L'\u3002' || c == L'\uFF01' ||
         c == L'\uFF1F' || c == L'\u0964' || c == L'\u061F';
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// A relative path that stays inside data/ once "." and ".." are resolved.
std::optional<std::string> dataFile(std::string path) {
  if (startsWith(path, "file:")) {
    path.erase(0, 5);
    if (startsWith(path, "//")) path.erase(0, 2);
  }
  const std::filesystem::path normal = std::filesystem::path(path).lexically_normal();
  if (normal.is_absolute() || normal.empty()) return std::nullopt;
  auto part = normal.begin();
  if (*part != "data") return std::nullopt;
  for (; part != normal.end(); ++part)
    if (*part == "..") return std::nullopt;
  return "file:" + normal.generic_string();
}

// The text itself when it is short enough; else cut after the last sentence
// mark within `limit` characters, or failing that at the last blank, or
// failing that at the limit.
std::wstring cutText(const std::wstring& text, size_t limit) {
  if (text.size() <= limit) return text;
  for (size_t end = limit; end > limit / 2; --end)
    if (isSentenceMark(text[end - 1])) return text.substr(0, end);
  const size_t blank = text.rfind(L' ', limit);
  return text.substr(0, blank != std::wstring::npos && blank > 0 ? blank : limit);
}

}  // namespace

bool isWordDelimiter(wchar_t c) {
  return c == L' ' || c == L',' || c == L':' || c == L'"' || c == L'\u3001' || c == L'\uFF0C' ||
         c == L'\u060C' || isSentenceMark(c);
}

void collectWords(const std::wstring& text, const WordLists& wordLists,
                  std::vector<std::wstring>& words, const std::string& language) {
  size_t p = 0;
  while (p < text.size()) {
    const auto start = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(p), text.end(),
                                    isCapitalLetter);
    if (start == text.end()) return;
    const auto end = std::find_if(start, text.end(), isWordDelimiter);
    std::wstring word(start, end);
    if (!wordLists.isSkipWord(word, language)) words.push_back(std::move(word));
    if (end == text.end()) return;
    p = static_cast<size_t>(end - text.begin()) + 1;
  }
}

void collectCaselessWords(const std::wstring& text, const WordLists& wordLists,
                          std::vector<std::wstring>& words, const std::string& language) {
  std::wstring word;
  auto take = [&] {
    if (word.size() >= 2 && !wordLists.isSkipWord(word, language)) words.push_back(word);
    word.clear();
  };
  for (wchar_t c : text) {
    if (isCaselessLetter(c) && !isWordDelimiter(c))
      word += c;
    else
      take();
  }
  take();
}

std::vector<std::wstring> splitSentences(const std::wstring& text) {
  std::vector<std::wstring> sentences;
  // The piece from `from` up to and including `last`, trimmed, unless blank.
  auto keep = [&](size_t from, size_t last) {
    const size_t first = text.find_first_not_of(L" \t", from);
    if (first == std::wstring::npos || first > last) return;
    const size_t end = text.find_last_not_of(L" \t", last);
    sentences.push_back(text.substr(first, end - first + 1));
  };
  size_t p = 0;
  for (size_t mark = 0; mark < text.size(); ++mark) {
    if (!isSentenceMark(text[mark])) continue;
    keep(p, mark);
    p = mark + 1;
  }
  // Feeds often end a text without a full stop: its last words are read too.
  if (p < text.size()) keep(p, text.size() - 1);
  if (sentences.empty()) sentences.push_back(text);
  return sentences;
}

std::wstring chooseKeyword(const std::vector<std::wstring>& words) {
  std::map<std::wstring, int> counts;
  std::vector<std::wstring> firstSeen;
  for (const std::wstring& word : words) {
    if (word.size() > longestKeyword) continue;
    const std::wstring upper = toUpperWord(word);
    if (counts[upper]++ == 0) firstSeen.push_back(upper);
  }
  std::wstring best;
  int bestCount = 0;
  for (const std::wstring& candidate : firstSeen) {
    if (counts[candidate] > bestCount) {
      best = candidate;
      bestCount = counts[candidate];
    }
  }
  return best;
}

std::optional<std::string> pictureAddress(const std::string& mediaUrl,
                                          const std::string& mediaType) {
  if (isWebAddress(mediaUrl)) {
    // Picture services often serve from addresses without a file name.
    if (ember::rss::namesPicture(mediaUrl) || ember::rss::isPictureType(mediaType)) return mediaUrl;
    return std::nullopt;
  }
  if (!ember::rss::namesPicture(mediaUrl)) return std::nullopt;
  const std::string path = mediaUrl.substr(0, mediaUrl.find_first_of("?#"));
  // Any other scheme ("ftp:", "javascript:", ...) names no file of ours.
  const size_t colon = path.find(':');
  if (colon != std::string::npos && !startsWith(path, "file:")) return std::nullopt;
  return dataFile(path);
}

NewsEvent::NewsEvent(std::shared_ptr<ember::rss::Item> source, const WordLists& wordLists,
                     ember::TextureManager* textures, const std::string& storyLanguage)
    : item(std::move(source)), language(storyLanguage) {
  if (textures) {
    if (const std::optional<std::string> address = pictureAddress(item->mediaUrl, item->mediaType))
      picture = textures->getTexture(*address);
  }
  const std::wstring description =
      cutText(platform::decodeUtf8(plainText(item->value("description"))), longestDescription);
  const std::wstring title =
      cutText(platform::decodeUtf8(plainText(item->value("title"))), longestTitle);
  if (language.empty()) language = guessLanguage(title + L' ' + description);
  collectWords(title, wordLists, words, language);
  collectWords(description, wordLists, words, language);
  // A script without capitals (Arabic, Hindi, Chinese, ...): every word
  // counts, and the commonest becomes the keyword.
  if (words.empty()) {
    collectCaselessWords(title, wordLists, words, language);
    collectCaselessWords(description, wordLists, words, language);
  }
  sentences = splitSentences(description);
  keyword = chooseKeyword(words);
  keywordUtf8 = platform::encodeUtf8(keyword);
}
