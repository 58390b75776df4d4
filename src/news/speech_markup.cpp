/*
 * Escapes the XML-special characters and turns a sentence into speech markup word by word. Each
 * word may be wrapped in rate, pitch and emphasis tags, with choices drawn from the caller's
 * random state.
 */
#include "news/speech_markup.h"

#include "news/news_event.h"
#include "news/word_lists.h"
#include "timeline/lcg_random.h"

std::wstring escapeMarkup(const std::wstring& text) {
  std::wstring escaped;
  escaped.reserve(text.size());
  for (wchar_t c : text) {
    if (c == L'&') escaped += L"&amp;";
    else if (c == L'<') escaped += L"&lt;";
    else if (c == L'>') escaped += L"&gt;";
    else escaped += c;
  }
  return escaped;
}

std::wstring speechMarkup(const std::wstring& sentence, const WordLists& wordLists,
                          uint32_t& state, const std::wstring& keyword) {
  std::wstring markup;
  // read is only ever called with a non-empty word, so word[0] is always valid.
  auto read = [&](const std::wstring& word) {
    const bool rate = wordLists.isKeyword(word);
    if (rate)
      markup += L"<rate speed=\"" + std::to_wstring(randomInRange(-5, 5, state)) + L"\">";
    // A number is drawn from state for every word, so each choice after it depends on how many
    // words came before.
    const bool pitch = static_cast<int>(8.0f * nextRandom(state) + 0.5f) == 1;
    if (pitch)
      markup += L"<pitch middle=\"" + std::to_wstring(randomInRange(2, 8, state)) + L"\">";
    // Every capitalised word, of any script with case; in a script without
    // capitals, the story's keyword.
    const bool emphasis = isCapitalLetter(word[0]) || (!keyword.empty() && word == keyword &&
                                                       !isCapitalLetter(keyword[0]));
    if (emphasis) markup += L"<emph>";
    markup += escapeMarkup(word);
    if (emphasis) markup += L"</emph>";
    if (rate) markup += L"</rate>";
    if (pitch) markup += L"</pitch>";
    // The delimiter characters are not copied; each word is followed by one blank, so the markup
    // ends with a space.
    markup += L' ';
  };
  std::wstring word;
  for (wchar_t c : sentence) {
    if (!isWordDelimiter(c)) {
      word += c;
    } else if (!word.empty()) {
      read(word);
      word.clear();
    }
  }
  // The last word is read too, whether a mark ends the text or not.
  if (!word.empty()) read(word);
  return markup;
}
