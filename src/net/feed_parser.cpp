#include "net/feed_parser.h"

#include <tinyxml2.h>

#include <cstring>

#include "serializer/exception.h"

namespace ember::rss {
namespace {

// The element's first child when that is text (CDATA too), else empty.
std::string textOf(const tinyxml2::XMLElement& element) {
  const tinyxml2::XMLNode* first = element.FirstChild();
  const tinyxml2::XMLText* text = first ? first->ToText() : nullptr;
  return text && text->Value() ? text->Value() : std::string();
}

std::shared_ptr<Item> readItem(const tinyxml2::XMLElement& element) {
  auto item = std::make_shared<Item>();
  for (auto* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
    const char* name = child->Name();
    item->value(name) = textOf(*child);
    if (std::strcmp(name, "enclosure") == 0 || std::strcmp(name, "media:thumbnail") == 0) {
      const char* url = child->Attribute("url");
      item->mediaUrl = url ? url : "";
    }
  }
  return item;
}

std::shared_ptr<Channel> readChannel(const tinyxml2::XMLElement& element) {
  auto channel = std::make_shared<Channel>();
  for (auto* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
    if (std::strcmp(child->Name(), "item") == 0)
      channel->items.push_back(readItem(*child));
    else
      channel->value(child->Name()) = textOf(*child);
  }
  return channel;
}

}  // namespace

void FeedParser::parse(const ContentBuffer& content, ChannelList* out) const {
  tinyxml2::XMLDocument document;
  if (document.Parse(content.bytes() ? content.bytes() : "", content.size) != tinyxml2::XML_SUCCESS)
    throw Serializer::Exception(std::string("Feed is not XML: ") + document.ErrorStr());
  const tinyxml2::XMLElement* root = document.FirstChildElement();
  if (!root || std::strcmp(root->Name(), "rss") != 0)
    throw ember::Exception("Not a valid RSS feed", "FeedParser");
  const char* version = root->Attribute("version");
  if (version && std::strncmp(version, "2.", 2) != 0)
    throw ember::Exception("Only RSS 2.x supported", "FeedParser");
  for (auto* child = root->FirstChildElement("channel"); child;
       child = child->NextSiblingElement("channel")) {
    std::shared_ptr<Channel> channel = readChannel(*child);
    if (out) out->push_back(std::move(channel));
  }
}

}  // namespace ember::rss
