/*
 * Drives FeedParser over feeds written inline as strings and checks the ChannelList it fills. The
 * tests cover which root elements are accepted or refused, and how channels, items and repeated or
 * nested elements land in values. They also check how each RSS and Atom form of title,
 * description, link and picture comes out, and how deep or including markup is treated. The helper
 * parse turns a feed string into channels and failure turns it into the text of the exception
 * raised. The wrappers rss2 and atom put one item or entry inside a channel titled Desk, so each
 * case writes only what differs.
 */
#include "net/feed_parser.h"

#include <gtest/gtest.h>

#include "news/plain_text.h"
#include "serializer/exception.h"

namespace {

using ember::rss::ChannelList;
using ember::rss::FeedParser;

// Copies the text into a ContentBuffer and parses it into a fresh list, so any exception the
// parser throws reaches the caller and no channels are returned.
ChannelList parse(const std::string& text) {
  ChannelList channels;
  FeedParser().parse(ContentBuffer::copyOf(text.data(), text.size()), &channels);
  return channels;
}

// Reduces an outcome to one string for the table tests: the what() text of any std::exception, or
// "parsed" when none escapes; other thrown types are not caught and fail the test outright.
std::string failure(const std::string& text) {
  try {
    parse(text);
  } catch (const std::exception& error) {
    return error.what();
  }
  return "parsed";
}

// Namespace URIs matched against the feeds; the cases below show that the Atom one with a trailing
// slash is refused, while the media one is also accepted without its slash.
const std::string rdfNamespace = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
const std::string atomNamespace = "http://www.w3.org/2005/Atom";
const std::string mediaNamespace = "http://search.yahoo.com/mrss/";

// Wraps one item in an RSS 2.0 channel titled Desk that declares the media, content and dc
// prefixes, so items may use media:content, content:encoded and dc:description directly.
std::string rss2(const std::string& item) {
  return "<rss version=\"2.0\" xmlns:media=\"" + mediaNamespace +
         "\" xmlns:content=\"http://purl.org/rss/1.0/modules/content/\""
         " xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
         "<channel><title>Desk</title><item>" + item + "</item></channel></rss>";
}

// Wraps one entry in an Atom feed titled Desk, with Atom as the default namespace and media bound
// as a prefix.
std::string atom(const std::string& entry) {
  return "<feed xmlns=\"" + atomNamespace + "\" xmlns:media=\"" + mediaNamespace +
         "\"><title>Desk</title><entry>" + entry + "</entry></feed>";
}

TEST(FeedParser, Formats) {
  // An rss root is accepted at any version or none. An RDF root is accepted under any prefix only
  // when its element is in the RDF namespace. A feed root is accepted only in the exact Atom
  // namespace. An undeclared prefix, a near-miss namespace, an rss root in the Atom namespace and
  // an uppercase RSS all give the not-a-feed message.
  const std::pair<std::string, std::string> cases[] = {
      {"<rss><channel/></rss>", "parsed"},
      {"<rss version=\"0.91\"><channel/></rss>", "parsed"},
      {"<rss version=\"0.94\"><channel/></rss>", "parsed"},
      {"<rss version=\"2.0\"><channel/></rss>", "parsed"},
      // A version not yet seen is read as RSS all the same.
      {"<rss version=\"3.1\"><channel/></rss>", "parsed"},
      {"<rdf:RDF xmlns:rdf=\"" + rdfNamespace + "\"/>", "parsed"},
      {"<r:RDF xmlns:r=\"" + rdfNamespace + "\"/>", "parsed"},
      {"<feed xmlns=\"" + atomNamespace + "\"/>", "parsed"},
      {"<rdf:RDF/>", "FeedParser : Not a valid RSS feed"},
      {"<feed/>", "FeedParser : Not a valid RSS feed"},
      {"<feed xmlns=\"http://www.w3.org/2005/Atom/\"/>", "FeedParser : Not a valid RSS feed"},
      {"<rss xmlns=\"" + atomNamespace + "\"/>", "FeedParser : Not a valid RSS feed"},
      {"<?xml version=\"1.0\"?><!-- a comment --><RSS/>", "FeedParser : Not a valid RSS feed"},
  };
  for (const auto& [feed, outcome] : cases) EXPECT_EQ(failure(feed), outcome) << feed;
  // Input that is not well-formed XML, including an empty buffer, throws Serializer::Exception
  // rather than producing the not-a-feed message.
  EXPECT_THROW(parse("<html><body>"), Serializer::Exception);
  EXPECT_THROW(parse(""), Serializer::Exception);
}

TEST(FeedParser, ChannelsItemsAndValues) {
  // Two channels with a non-channel element between them that must add nothing; the second channel
  // has a title and no items.
  ChannelList channels = parse(
      "<rss version=\"2.0\">"
      "<channel><title>One</title><link>http://a/</link>"
      "<item><title>First</title><description><![CDATA[Bold <b>words</b>.]]></description></item>"
      "<item><title>Second</title><title>Second again</title><category><b>x</b></category>"
      "<guid>Split <!-- by a comment -->in &amp; <![CDATA[<out>]]></guid></item>"
      "</channel>"
      "<other><title>ignored</title></other>"
      "<channel><title>Two</title></channel>"
      "</rss>");
  ASSERT_EQ(channels.size(), 2u);
  EXPECT_EQ(channels[0]->value("title"), "One");
  EXPECT_EQ(channels[0]->value("link"), "http://a/");
  // Items are collected into items, not stored as a value named item on the channel.
  EXPECT_EQ(channels[0]->values.count("item"), 0u);
  ASSERT_EQ(channels[0]->items.size(), 2u);
  // CDATA content is kept verbatim, tags included, rather than parsed as elements.
  EXPECT_EQ(channels[0]->items[0]->value("description"), "Bold <b>words</b>.");
  // The later element wins; elements inside one come back as markup; every
  // piece of text counts.
  EXPECT_EQ(channels[0]->items[1]->value("title"), "Second again");
  EXPECT_EQ(channels[0]->items[1]->value("category"), "<b>x</b>");
  // Traced: the text "Split ", then the comment dropped, then "in & " with its entity decoded,
  // then the CDATA "<out>" kept as written, all joined into one value.
  EXPECT_EQ(channels[0]->items[1]->value("guid"), "Split in & <out>");
  EXPECT_EQ(channels[1]->value("title"), "Two");
  EXPECT_TRUE(channels[1]->items.empty());
}

// One story told in each form a feed may write HTML in: escaped, in CDATA,
// as XHTML, and as elements straight in an RSS description.
const char* const story = "Rain & wind in Oslo today. Tap <Enter> to vote.";

TEST(FeedParser, EveryFormatGivesTitleStoryTextAndPicture) {
  // One feed per case, with the title, plain-text description, picture address and picture type
  // its single item must yield; an empty string means nothing is expected.
  struct Case {
    const char* name;
    std::string feed;
    const char* title;
    const char* text;  // the description once plain
    // The cases show how the picture is chosen. More pixels wins first: 1024 by 576 beats the
    // equal-area 576 by 1024 only by coming first. Byte length decides when no sizes are given.
    // Video, audio, WebP and url-less entries are skipped. An undeclared media prefix is still
    // read, but one bound to another namespace is not.
    const char* mediaUrl;
    // Taken from the chosen element's type attribute, so it stays empty for thumbnails and other
    // entries that carry none.
    const char* mediaType;
  };
  // Descriptions pass through plainText before comparison, so escaped, CDATA, element and XHTML
  // forms of the same HTML must all reduce to story. Double-escaped text such as &amp;amp; ends as
  // one plain ampersand. A description wins over content:encoded, which only fills a blank one,
  // and an Atom summary wins over content.
  const Case cases[] = {
      {"RSS 0.91",
       "<rss version=\"0.91\"><channel><title>Desk</title><item><title>Floods</title>"
       "<link>http://n/1</link><description>Rain &amp;amp; wind.</description></item></channel></rss>",
       "Floods", "Rain & wind.", "", ""},
      {"RSS 1.0, items beside the channel",
       "<rdf:RDF xmlns:rdf=\"" + rdfNamespace + "\" xmlns=\"http://purl.org/rss/1.0/\">"
       "<channel rdf:about=\"http://n/\"><title>Desk</title>"
       "<items><rdf:Seq><rdf:li rdf:resource=\"http://n/1\"/></rdf:Seq></items></channel>"
       "<item rdf:about=\"http://n/1\"><title>Floods</title><description>Rain.</description></item>"
       "</rdf:RDF>",
       "Floods", "Rain.", "", ""},
      {"RSS 0.90",
       "<rdf:RDF xmlns:rdf=\"" + rdfNamespace + "\" xmlns=\"http://my.netscape.com/rdf/simple/0.9/\">"
       "<channel><title>Desk</title></channel><item><title>Floods</title></item></rdf:RDF>",
       "Floods", "", "", ""},
      {"RSS 2.0, HTML in CDATA",
       rss2("<title>Floods</title><description><![CDATA[<p>Rain &amp; wind in <b>Oslo</b> "
            "today.</p><p>Tap &lt;Enter&gt; to vote.</p>]]></description>"),
       "Floods", story, "", ""},
      {"RSS 2.0, HTML as elements",
       rss2("<title>Floods</title><description><p>Rain &amp; wind in <b>Oslo</b> today.</p>"
            "<p>Tap &lt;Enter&gt; to vote.</p></description>"),
       "Floods", story, "", ""},
      {"RSS 2.0, content:encoded for an empty description",
       rss2("<title>Floods</title><description> </description>"
            "<content:encoded><![CDATA[<p>Rain.</p>]]></content:encoded>"),
       "Floods", "Rain.", "", ""},
      {"RSS 2.0, the description before content:encoded",
       rss2("<title>Floods</title><content:encoded>Long.</content:encoded>"
            "<description>Short.</description>"),
       "Floods", "Short.", "", ""},
      {"RSS 2.0, dc:description",
       rss2("<title>Floods</title><dc:description>Rain.</dc:description>"), "Floods", "Rain.", "",
       ""},
      {"Atom, the summary before the content",
       atom("<title type=\"html\">Floods &amp;amp; gales</title><content>Long.</content>"
            "<summary>Short.</summary>"),
       "Floods & gales", "Short.", "", ""},
      {"Atom, XHTML content",
       atom("<title type=\"xhtml\"><div xmlns=\"http://www.w3.org/1999/xhtml\">Floods</div></title>"
            "<content type=\"xhtml\"><div xmlns=\"http://www.w3.org/1999/xhtml\">"
            "<p>Rain &amp; wind in <b>Oslo</b> today.</p><p>Tap &lt;Enter&gt; to vote.</p>"
            "</div></content>"),
       "Floods", story, "", ""},
      {"Atom, escaped HTML content",
       atom("<title>Floods</title><content type=\"html\">&lt;p&gt;Rain &amp;amp; wind in "
            "&lt;b&gt;Oslo&lt;/b&gt; today.&lt;/p&gt;&lt;p&gt;Tap &amp;lt;Enter&amp;gt; to "
            "vote.&lt;/p&gt;</content>"),
       "Floods", story, "", ""},
      {"Atom under a prefix",
       "<a:feed xmlns:a=\"" + atomNamespace + "\"><a:title>Desk</a:title><a:entry>"
       "<a:title>Floods</a:title><a:summary>Rain.</a:summary></a:entry></a:feed>",
       "Floods", "Rain.", "", ""},
      {"Media RSS under another prefix, its address without the slash",
       "<rss version=\"2.0\" xmlns:m=\"http://search.yahoo.com/mrss\"><channel><title>Desk</title>"
       "<item><title>Floods</title><m:content url=\"http://p/a\" medium=\"image\" "
       "type=\"image/jpeg\"/></item></channel></rss>",
       "Floods", "", "http://p/a", "image/jpeg"},
      {"the prefix media bound elsewhere on the item",
       rss2("<title>Floods</title><description>Rain.</description>"
            "<media:thumbnail xmlns:media=\"http://example.com/not-media\" url=\"http://p/a.jpg\"/>"),
       "Floods", "Rain.", "", ""},
      {"the prefix media never declared",
       "<rss version=\"2.0\"><channel><title>Desk</title><item><title>Floods</title>"
       "<media:thumbnail url=\"http://p/a.jpg\"/></item></channel></rss>",
       "Floods", "", "http://p/a.jpg", ""},
      {"an enclosure",
       rss2("<title>Floods</title><enclosure url=\"http://p/e.jpg\" type=\"image/jpeg\" "
            "length=\"100\"/>"),
       "Floods", "", "http://p/e.jpg", "image/jpeg"},
      {"a media:content",
       rss2("<title>Floods</title><media:content url=\"http://p/c?id=1\" type=\"image/png\" "
            "width=\"10\" height=\"10\" fileSize=\"100\"/>"),
       "Floods", "", "http://p/c?id=1", "image/png"},
      {"a media:thumbnail",
       rss2("<title>Floods</title><media:thumbnail url=\"http://p/t.jpg\" width=\"5\" height=\"5\"/>"),
       "Floods", "", "http://p/t.jpg", ""},
      {"an Atom enclosure link",
       atom("<title>Floods</title><link href=\"http://n/1\"/><link rel=\"enclosure\" "
            "href=\"http://p/l.gif\" type=\"image/gif\" length=\"9\"/>"),
       "Floods", "", "http://p/l.gif", "image/gif"},
      {"the larger of a media:group",
       rss2("<title>Floods</title><media:group><media:content url=\"http://p/s.jpg\" width=\"100\" "
            "height=\"50\"/><media:content url=\"http://p/l.jpg\" width=\"800\" height=\"600\"/>"
            "</media:group>"),
       "Floods", "", "http://p/l.jpg", ""},
      {"more pixels before more bytes",
       rss2("<title>Floods</title><enclosure url=\"http://p/heavy.png\" length=\"900000\"/>"
            "<media:thumbnail url=\"http://p/t.jpg\" width=\"140\" height=\"80\"/>"
            "<media:content url=\"http://p/big.jpg\" width=\"1024\" height=\"576\"/>"
            "<media:content url=\"http://p/same.jpg\" width=\"576\" height=\"1024\"/>"),
       "Floods", "", "http://p/big.jpg", ""},
      {"more bytes when no sizes are known",
       atom("<title>Floods</title><link rel=\"enclosure\" href=\"http://p/a.jpg\" length=\"10\"/>"
            "<link rel=\"enclosure\" href=\"http://p/b.jpg\" length=\"5000\"/>"
            "<link rel=\"enclosure\" href=\"http://p/c.jpg\"/>"),
       "Floods", "", "http://p/b.jpg", ""},
      {"no video, audio or picture the show cannot paint",
       rss2("<title>Floods</title><enclosure url=\"http://v/clip.mp4\" type=\"video/mp4\" "
            "length=\"999999\"/><media:content url=\"http://v/poster.jpg\" medium=\"video\"/>"
            "<media:content url=\"http://p/w.webp\" type=\"image/webp\" width=\"900\" height=\"900\"/>"
            "<enclosure url=\"http://a/talk.mp3\" type=\"audio/mpeg\"/>"
            "<media:thumbnail url=\"http://p/frame\"/>"
            "<enclosure url=\"http://p/still.jpg\" length=\"10\"/>"),
       "Floods", "", "http://p/still.jpg", ""},
      {"attributes missing or not numbers",
       rss2("<title>Floods</title><enclosure/><media:content width=\"9\" height=\"9\"/>"
            "<media:content url=\"http://p/a.jpg\" width=\"wide\" height=\"-3\" fileSize=\"1e9\"/>"
            "<media:content url=\"http://p/b.jpg\" width=\"99999999999\" height=\"2\"/>"),
       "Floods", "", "http://p/a.jpg", ""},
  };
  // Every feed must give exactly one channel titled Desk holding exactly one item, so a wrapping
  // mistake fails before the item checks, and SCOPED_TRACE names the case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChannelList channels = parse(c.feed);
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0]->value("title"), "Desk");
    ASSERT_EQ(channels[0]->items.size(), 1u);
    ember::rss::Item& item = *channels[0]->items[0];
    EXPECT_EQ(plainText(item.value("title")), c.title);
    EXPECT_EQ(plainText(item.value("description")), c.text);
    EXPECT_EQ(item.mediaUrl, c.mediaUrl);
    EXPECT_EQ(item.mediaType, c.mediaType);
  }
}

TEST(FeedParser, LinksOfRssAndAtom) {
  // An RSS link is the element text with entities decoded. An Atom link is the href of a link with
  // no rel or with rel alternate; self and enclosure links are passed over. A feed with only a
  // related link gives an empty link.
  const std::pair<std::string, std::string> cases[] = {
      {rss2("<link>http://n/1?a=1&amp;b=2</link>"), "http://n/1?a=1&b=2"},
      {atom("<link rel=\"self\" href=\"http://n/feed\"/><link href=\"http://n/1\"/>"), "http://n/1"},
      {atom("<link rel=\"alternate\" type=\"text/html\" href=\"http://n/2\"/>"
            "<link rel=\"enclosure\" href=\"http://p/a.jpg\"/>"),
       "http://n/2"},
      {atom("<link rel=\"related\" href=\"http://n/3\"/>"), ""},
  };
  for (const auto& [feed, link] : cases) {
    const ChannelList channels = parse(feed);
    ASSERT_EQ(channels.size(), 1u);
    ASSERT_EQ(channels[0]->items.size(), 1u);
    EXPECT_EQ(channels[0]->items[0]->value("link"), link) << feed;
  }
}

TEST(FeedParser, DeepMarkupInAStoryIsReadOrRefusedWhole) {
  // Within tinyxml2's depth limit the markup is read back whole; past it the
  // feed is not XML to us.
  std::string nested = "Rain.";
  // Ninety nested spans, plus the div, content, entry and feed levels around them, stay within the
  // limit, and plainText still recovers the inner text.
  for (int depth = 0; depth < 90; ++depth) nested = "<span>" + nested + "</span>";
  ChannelList channels = parse(atom("<content type=\"xhtml\"><div>" + nested + "</div></content>"));
  ASSERT_EQ(channels.size(), 1u);
  ASSERT_EQ(channels[0]->items.size(), 1u);
  EXPECT_EQ(plainText(channels[0]->items[0]->value("description")), "Rain.");

  std::string deep;
  // A thousand nested b elements exceed the limit, and the whole parse throws rather than
  // returning a cut-off description.
  for (int depth = 0; depth < 1000; ++depth) deep = "<b>" + deep + "</b>";
  EXPECT_THROW(parse(rss2("<description>" + deep + "</description>")), Serializer::Exception);
}

TEST(FeedParser, IncludesOfAFeedAreNotExpanded) {
  // The xi:include must not be expanded: no file is read, its value stays empty, and the item is
  // still read.
  ChannelList channels = parse(
      "<rss version=\"2.0\" xmlns:xi=\"http://www.w3.org/2001/XInclude\"><channel>"
      "<item><xi:include href=\"/etc/passwd\" parse=\"text\"/><title>t</title></item>"
      "</channel></rss>");
  ASSERT_EQ(channels.size(), 1u);
  ASSERT_EQ(channels[0]->items.size(), 1u);
  EXPECT_EQ(channels[0]->items[0]->value("xi:include"), "");
}

}  // namespace
