// The records of a parsed news feed: a channel and its items, each a set of
// element texts by element name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ember::rss {

class ValueSet {
 public:
  virtual ~ValueSet() = default;
  // The text of the element `name`; an empty text is added when missing.
  std::string& value(const std::string& name) { return values[name]; }

  std::map<std::string, std::string> values;
};

class Item : public ValueSet {
 public:
  // The address of the item's picture (the largest of its enclosures, media
  // contents and thumbnails that is a picture), and its MIME type when the
  // feed gives one.
  std::string mediaUrl;
  std::string mediaType;
};

class Channel : public ValueSet {
 public:
  std::vector<std::shared_ptr<Item>> items;
};

using ChannelList = std::vector<std::shared_ptr<Channel>>;

}  // namespace ember::rss
