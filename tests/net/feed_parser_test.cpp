#include "net/feed_parser.h"

#include <gtest/gtest.h>

#include "serializer/exception.h"

namespace {

using ember::rss::ChannelList;
using ember::rss::FeedParser;

ChannelList parse(const std::string& text) {
  ChannelList channels;
  FeedParser().parse(ContentBuffer::copyOf(text.data(), text.size()), &channels);
  return channels;
}

std::string failure(const std::string& text) {
  try {
    parse(text);
  } catch (const std::exception& error) {
    return error.what();
  }
  return "parsed";
}

TEST(FeedParser, Versions) {
  EXPECT_EQ(failure("<rss><channel/></rss>"), "parsed");
  EXPECT_EQ(failure("<rss version=\"2.0\"><channel/></rss>"), "parsed");
  EXPECT_EQ(failure("<rss version=\"0.91\"><channel/></rss>"),
            "FeedParser : Only RSS 2.x supported");
  EXPECT_EQ(failure("<feed xmlns=\"http://www.w3.org/2005/Atom\"/>"),
            "FeedParser : Not a valid RSS feed");
  EXPECT_EQ(failure("<?xml version=\"1.0\"?><!-- a comment --><RSS/>"),
            "FeedParser : Not a valid RSS feed");
  EXPECT_THROW(parse("<html><body>"), Serializer::Exception);
  EXPECT_THROW(parse(""), Serializer::Exception);
}

TEST(FeedParser, ChannelsItemsAndValues) {
  ChannelList channels = parse(
      "<rss version=\"2.0\">"
      "<channel><title>One</title><link>http://a/</link>"
      "<item><title>First</title><description><![CDATA[Bold <b>words</b>.]]></description></item>"
      "<item><title>Second</title><title>Second again</title><category><b>x</b></category></item>"
      "</channel>"
      "<other><title>ignored</title></other>"
      "<channel><title>Two</title></channel>"
      "</rss>");
  ASSERT_EQ(channels.size(), 2u);
  EXPECT_EQ(channels[0]->value("title"), "One");
  EXPECT_EQ(channels[0]->value("link"), "http://a/");
  EXPECT_EQ(channels[0]->values.count("item"), 0u);
  ASSERT_EQ(channels[0]->items.size(), 2u);
  EXPECT_EQ(channels[0]->items[0]->value("description"), "Bold <b>words</b>.");
  // The later element wins; an element that starts with another element has no text.
  EXPECT_EQ(channels[0]->items[1]->value("title"), "Second again");
  EXPECT_EQ(channels[0]->items[1]->value("category"), "");
  EXPECT_EQ(channels[1]->value("title"), "Two");
  EXPECT_TRUE(channels[1]->items.empty());
}

TEST(FeedParser, MediaUrlFromTheLastEnclosureOrThumbnail) {
  const std::pair<std::string, std::string> cases[] = {
      {"<enclosure url=\"http://e/1.jpg\"/>", "http://e/1.jpg"},
      {"<media:thumbnail url=\"https://t/2.png\"/>", "https://t/2.png"},
      {"<enclosure url=\"http://e/1.jpg\"/><media:thumbnail url=\"http://t/2.jpg\"/>",
       "http://t/2.jpg"},
      {"<media:thumbnail url=\"http://t/2.jpg\"/><enclosure url=\"http://e/1.jpg\"/>",
       "http://e/1.jpg"},
      {"<enclosure url=\"http://e/1.jpg\"/><enclosure/>", ""},
      {"<media:content url=\"http://c/3.jpg\"/>", ""},
  };
  for (const auto& [elements, url] : cases) {
    ChannelList channels = parse("<rss xmlns:media=\"http://search.yahoo.com/mrss/\" version=\"2.0\">"
                                 "<channel><item>" + elements + "</item></channel></rss>");
    ASSERT_EQ(channels.size(), 1u);
    ASSERT_EQ(channels[0]->items.size(), 1u);
    EXPECT_EQ(channels[0]->items[0]->mediaUrl, url) << elements;
  }
}

TEST(FeedParser, IncludesOfAFeedAreNotExpanded) {
  ChannelList channels = parse(
      "<rss version=\"2.0\" xmlns:xi=\"http://www.w3.org/2001/XInclude\"><channel>"
      "<item><xi:include href=\"/etc/passwd\" parse=\"text\"/><title>t</title></item>"
      "</channel></rss>");
  ASSERT_EQ(channels.size(), 1u);
  ASSERT_EQ(channels[0]->items.size(), 1u);
  EXPECT_EQ(channels[0]->items[0]->value("xi:include"), "");
}

}  // namespace
