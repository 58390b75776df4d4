// How the anchor reads news text: the speech markup of a sentence.
#pragma once

#include <cstdint>
#include <string>

class WordLists;

// A sentence as the anchor reads it: every word (split at blanks and
// , . : ; " ! ?, which are dropped), keywords at a rate of their own, about
// one word in eight higher, capitalised words emphasised, and the story's
// `keyword` too where its script has no capitals. The words are escaped for
// the markup. Draws from `state`.
std::wstring speechMarkup(const std::wstring& sentence, const WordLists& wordLists,
                          uint32_t& state, const std::wstring& keyword = std::wstring());

// `text` with "&", "<" and ">" written as character references, so that news
// text can sit inside speech markup.
std::wstring escapeMarkup(const std::wstring& text);
