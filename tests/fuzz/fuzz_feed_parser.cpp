// A downloaded feed: parsed into channels, each offered to the palette, each
// item made into a news event as the news manager does.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "net/feed_parser.h"
#include "net/kuler.h"
#include "news/news_event.h"
#include "news_word_lists.h"
#include "serializer/exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const WordLists& wordLists = newsWordLists();
  // Exactly the bytes, no terminating zero: the parser must keep to the size.
  ContentBuffer content;
  if (size > 0) {
    content.data = std::shared_ptr<char[]>(new char[size]);
    std::copy(data, data + size, content.data.get());
    content.size = size;
  }
  ember::rss::ChannelList channels;
  try {
    ember::rss::FeedParser().parse(content, &channels);
  } catch (const Serializer::Exception&) {
    return 0;
  } catch (const ember::Exception&) {
    return 0;
  }
  ember::Kuler palette;
  for (const auto& channel : channels) {
    palette.onChannel("kuler", channel);
    for (const auto& item : channel->items) const NewsEvent event(item, wordLists, nullptr);
  }
  return 0;
}
