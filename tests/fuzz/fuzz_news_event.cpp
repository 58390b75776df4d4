// A news item as the show tells it: title, description and picture address
// (the input's three parts, split at zero bytes) made into a news event,
// its sentences marked up for the anchor and translated for the voice.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "net/value_set.h"
#include "news/news_event.h"
#include "news/speech_markup.h"
#include "news_word_lists.h"
#include "platform/utf8.h"
#include "well_formed_ssml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const WordLists& wordLists = newsWordLists();
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t first = input.find('\0');
  const size_t second = first == std::string::npos ? first : input.find('\0', first + 1);

  auto item = std::make_shared<ember::rss::Item>();
  item->value("title") = input.substr(0, first);
  if (first != std::string::npos)
    item->value("description") = input.substr(first + 1, second == std::string::npos ? second : second - first - 1);
  if (second != std::string::npos) item->mediaUrl = input.substr(second + 1);

  // Without a type an address needs a picture name; with one it may do without.
  pictureAddress(item->mediaUrl, "");
  pictureAddress(item->mediaUrl, "image/jpeg");
  const NewsEvent event(item, wordLists, nullptr);
  uint32_t state = 1;
  for (const std::wstring& sentence : event.sentences) {
    translateSpeech(platform::encodeUtf8(speechMarkup(sentence, wordLists, state)));
    escapeMarkup(sentence);
  }
  return 0;
}
