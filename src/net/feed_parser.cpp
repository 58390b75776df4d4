#include "net/feed_parser.h"

#include <tinyxml2.h>

#include <array>
#include <cstring>
#include <string_view>

#include "net/feed_picture.h"
#include "net/feed_text.h"
#include "net/xml_namespaces.h"
#include "serializer/exception.h"

namespace ember::rss {
namespace {

using tinyxml2::XMLElement;
using Name = NamespaceScope::Name;

constexpr std::string_view rdfNamespace = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
constexpr std::string_view rss10Namespace = "http://purl.org/rss/1.0/";
constexpr std::string_view rss090Namespace = "http://my.netscape.com/rdf/simple/0.9/";
constexpr std::string_view atomNamespace = "http://www.w3.org/2005/Atom";
constexpr std::string_view contentNamespace = "http://purl.org/rss/1.0/modules/content/";
constexpr std::string_view dcNamespace = "http://purl.org/dc/elements/1.1/";
constexpr std::string_view mediaNamespace = "http://search.yahoo.com/mrss/";

bool isMedia(const Name& name) {
  // Feeds write Media RSS's address with and without its closing slash.
  return name.uri == mediaNamespace || name.uri == "http://search.yahoo.com/mrss";
}

// A prefix that no declaration binds is an error, yet feeds that write
// media:thumbnail without declaring "media" are common: such a prefix keeps
// its usual meaning.
Name resolved(const NamespaceScope& scope) {
  Name name = scope.name();
  if (!name.uri.empty() || name.prefix.empty()) return name;
  if (name.prefix == "media") name.uri = mediaNamespace;
  else if (name.prefix == "content") name.uri = contentNamespace;
  else if (name.prefix == "dc") name.uri = dcNamespace;
  else if (name.prefix == "atom") name.uri = atomNamespace;
  return name;
}

// Calls visit(scope, name) for each child element of `parent`, with the
// namespaces in scope there.
template <typename Visit>
void forEachChild(const NamespaceScope& parent, Visit visit) {
  for (const XMLElement* child = parent.element().FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    const NamespaceScope inner(*child, &parent);
    visit(inner, resolved(inner));
  }
}

enum class Format { rss, rdf, atom };

// Whether the element is one of the format's own (title, link, item, ...).
bool isCore(Format format, const Name& name) {
  switch (format) {
    case Format::rss: return name.prefix.empty() && name.uri.empty();
    case Format::rdf: return name.uri == rss10Namespace || name.uri == rss090Namespace;
    case Format::atom: return name.uri == atomNamespace;
  }
  return false;
}

bool isEntry(Format format, const Name& name) {
  return isCore(format, name) && name.local == (format == Format::atom ? "entry" : "item");
}

// Where an item's story text may come from, the first that has one.
enum StorySource { rssDescription, atomSummary, atomContent, contentEncoded, dcDescription, none };

StorySource storySource(Format format, const Name& name) {
  if (name.local == "description" && isCore(format, name)) return rssDescription;
  if (name.local == "description" && name.uri == dcNamespace) return dcDescription;
  if (name.local == "summary" && name.uri == atomNamespace) return atomSummary;
  if (name.local == "content" && name.uri == atomNamespace) return atomContent;
  if (name.local == "encoded" && name.uri == contentNamespace) return contentEncoded;
  return none;
}

// Keeps the text unless it is blank: of several, the last one that says
// something.
void keep(std::string& slot, const std::string& text) {
  if (text.find_first_not_of(" \t\r\n") != std::string::npos) slot = text;
}

// The children of a channel or an item, read into its values: every text
// by its element's name as written, then the title, story text and link
// from the elements that carry them, and the picture it offers.
class Fields {
 public:
  Fields(Format format, ValueSet& out) : format_(format), out_(out) {}

  void read(const NamespaceScope& scope, const Name& name) {
    const XMLElement& element = scope.element();
    const bool atom = name.uri == atomNamespace;
    const char* type = atom ? element.Attribute("type") : nullptr;
    const std::string text =
        type && std::strcmp(type, "xhtml") == 0 ? xhtmlText(element) : elementText(element);
    out_.value(element.Name()) = text;
    const bool core = isCore(format_, name);
    const StorySource source = storySource(format_, name);
    if (core && name.local == "title")
      keep(title_, text);
    else if (name.local == "language" && (core || name.uri == dcNamespace))
      keep(language_, text);
    else if (source != none)
      keep(story_[source], text);
    else if (atom && name.local == "link")
      readAtomLink(element);
    else if (core && name.local == "link")
      keep(link_, text);
    else if (core && name.local == "enclosure")
      pictures_.consider(offerOf(element, "url", "length"));
    else if (isMedia(name))
      readMedia(scope, name.local);
  }

  // Writes the title, story text and link over any value of the same name,
  // and the language when one was given.
  void finish() {
    out_.value("title") = title_;
    out_.value("link") = link_;
    if (!language_.empty()) out_.value("language") = language_;
    std::string& description = out_.value("description");
    description.clear();
    for (const std::string& text : story_) {
      if (text.empty()) continue;
      description = text;
      break;
    }
  }

  const std::optional<PictureOffer>& picture() const { return pictures_.chosen(); }

 private:
  void readAtomLink(const XMLElement& element) {
    const char* rel = element.Attribute("rel");
    if (!rel || std::strcmp(rel, "alternate") == 0) {
      const char* href = element.Attribute("href");
      keep(link_, href ? href : "");
    } else if (std::strcmp(rel, "enclosure") == 0) {
      pictures_.consider(offerOf(element, "href", "length"));
    }
  }

  // Contents and thumbnails, alone or in a group (groups do not nest).
  void readMedia(const NamespaceScope& scope, std::string_view local) {
    if (local == "content" || local == "thumbnail")
      pictures_.consider(offerOf(scope.element(), "url", "fileSize"));
    if (local != "group") return;
    forEachChild(scope, [&](const NamespaceScope& inner, const Name& name) {
      if (isMedia(name) && name.local != "group") readMedia(inner, name.local);
    });
  }

  Format format_;
  ValueSet& out_;
  std::string title_;
  std::string link_;
  std::string language_;
  std::array<std::string, none> story_;
  PictureChoice pictures_;
};

std::shared_ptr<Item> readItem(Format format, const NamespaceScope& scope) {
  auto item = std::make_shared<Item>();
  Fields fields(format, *item);
  forEachChild(scope, [&](const NamespaceScope& inner, const Name& name) { fields.read(inner, name); });
  fields.finish();
  if (const std::optional<PictureOffer>& picture = fields.picture()) {
    item->mediaUrl = picture->url;
    item->mediaType = picture->type;
  }
  return item;
}

std::shared_ptr<Channel> readChannel(Format format, const NamespaceScope& scope) {
  auto channel = std::make_shared<Channel>();
  Fields fields(format, *channel);
  forEachChild(scope, [&](const NamespaceScope& inner, const Name& name) {
    if (isEntry(format, name))
      channel->items.push_back(readItem(format, inner));
    else
      fields.read(inner, name);
  });
  fields.finish();
  return channel;
}

// RSS: any version, each channel with its items inside it.
ChannelList rssChannels(const NamespaceScope& root) {
  ChannelList channels;
  forEachChild(root, [&](const NamespaceScope& inner, const Name& name) {
    if (isCore(Format::rss, name) && name.local == "channel")
      channels.push_back(readChannel(Format::rss, inner));
  });
  return channels;
}

// RDF: one channel, whose items stand beside it under the root.
std::shared_ptr<Channel> rdfChannel(const NamespaceScope& root) {
  std::shared_ptr<Channel> channel;
  std::vector<std::shared_ptr<Item>> items;
  forEachChild(root, [&](const NamespaceScope& inner, const Name& name) {
    if (!isCore(Format::rdf, name)) return;
    if (name.local == "channel" && !channel)
      channel = readChannel(Format::rdf, inner);
    else if (name.local == "item")
      items.push_back(readItem(Format::rdf, inner));
  });
  if (!channel) channel = std::make_shared<Channel>();
  channel->items.insert(channel->items.end(), items.begin(), items.end());
  return channel;
}

}  // namespace

void FeedParser::parse(const ContentBuffer& content, ChannelList* out) const {
  tinyxml2::XMLDocument document;
  if (document.Parse(content.bytes() ? content.bytes() : "", content.size) != tinyxml2::XML_SUCCESS)
    throw Serializer::Exception(std::string("Feed is not XML: ") + document.ErrorStr());
  const XMLElement* root = document.FirstChildElement();
  if (!root) throw ember::Exception("Not a valid RSS feed", "FeedParser");
  const NamespaceScope scope(*root, nullptr);
  const Name name = resolved(scope);
  ChannelList channels;
  if (isCore(Format::rss, name) && name.local == "rss")
    channels = rssChannels(scope);
  else if (name.uri == rdfNamespace && name.local == "RDF")
    channels.push_back(rdfChannel(scope));
  else if (name.uri == atomNamespace && name.local == "feed")
    channels.push_back(readChannel(Format::atom, scope));
  else
    throw ember::Exception("Not a valid RSS feed", "FeedParser");
  // The language of the whole document (Atom's xml:lang on its root), unless
  // a channel says its own.
  if (const char* lang = root->Attribute("xml:lang"))
    for (const auto& channel : channels)
      if (channel->values.count("language") == 0) channel->value("language") = lang;
  if (out) out->insert(out->end(), channels.begin(), channels.end());
}

}  // namespace ember::rss
