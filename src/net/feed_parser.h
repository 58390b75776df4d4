// Turns an RSS 2.x document into channels and items.
#pragma once

#include "net/content_buffer.h"
#include "net/value_set.h"

namespace ember::rss {

class FeedParser {
 public:
  // Appends the document's channels to `out` (when given). Throws
  // ember::Exception "FeedParser : Not a valid RSS feed" when the root is
  // not rss, "FeedParser : Only RSS 2.x supported" for another version, and
  // Serializer::Exception when the text is not XML. Includes are not
  // expanded: a feed is foreign text.
  void parse(const ContentBuffer& content, ChannelList* out) const;
};

}  // namespace ember::rss
