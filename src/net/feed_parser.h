// Turns a news feed into channels and items: RSS 0.9x and 2.x, RSS 1.0 and
// 0.90 (RDF), and Atom 1.0.
#pragma once

#include "net/content_buffer.h"
#include "net/value_set.h"

namespace ember::rss {

class FeedParser {
 public:
  // Appends the document's channels to `out` (when given): each channel of
  // an RSS document, or the one channel an RDF document or an Atom feed is.
  // An item's "title", "description" (its story text) and "link" are read
  // from whichever elements the format has for them, known by namespace,
  // not by prefix; a channel's or item's "language" from `language`,
  // `dc:language` or Atom's xml:lang, when given. Throws ember::Exception "FeedParser : Not a valid RSS
  // feed" when the root is none of these, and Serializer::Exception when the
  // text is not XML. Includes are not expanded: a feed is foreign text.
  void parse(const ContentBuffer& content, ChannelList* out) const;
};

}  // namespace ember::rss
