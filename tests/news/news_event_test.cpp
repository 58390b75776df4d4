/*
 * Checks each step that builds a NewsEvent from a feed item, then the whole event: sentence
 * splitting, collecting capitalised words against skip words, choosing a keyword by frequency, and
 * deciding which media address counts as a picture. The last tests build whole events from HTML
 * and from hostile input, and check the cleaned text and the cuts at the title and description
 * limits. Two helpers support them: collected returns collectWords' output as a value, and item
 * builds a feed item from a title, a description and a media address.
 */
#include "news/news_event.h"

#include <gtest/gtest.h>

#include "net/value_set.h"
#include "word_files.h"

namespace {

using Words = std::vector<std::wstring>;

// collectWords appends to a vector it is given; a fresh one for each call keeps the cases from
// adding up.
Words collected(const std::wstring& text, const WordLists& lists) {
  Words words;
  collectWords(text, lists, words);
  return words;
}

// An empty mediaUrl, the default, gives the item no picture to consider.
std::shared_ptr<ember::rss::Item> item(const std::string& title, const std::string& description,
                                       const std::string& mediaUrl = "") {
  auto made = std::make_shared<ember::rss::Item>();
  made->value("title") = title;
  made->value("description") = description;
  made->mediaUrl = mediaUrl;
  return made;
}

}  // namespace

TEST(NewsEvent, SplitsSentences) {
  struct Case {
    std::wstring text;
    Words sentences;
  };
  // A sentence ends after ".", "!", "?" or ";" and is trimmed of blanks. A mark standing alone,
  // like ";" or the "." before "Go", becomes a sentence of its own. An unmarked tail is kept,
  // trimmed; a text with no mark at all comes back whole and untrimmed.
  const Case cases[] = {
      {L"One sentence. And a tail without a mark ", {L"One sentence.", L"And a tail without a mark"}},
      {L"No mark at all", {L"No mark at all"}},
      {L"  Spaced out! \t; Then a question? ", {L"Spaced out!", L";", L"Then a question?"}},
      {L"Wait. \t .Go.", {L"Wait.", L".", L"Go."}},
      {L"A; B. C! D?", {L"A;", L"B.", L"C!", L"D?"}},
      {L" \t ", {L" \t "}},  // no mark: the whole text, untrimmed
  };
  for (const Case& c : cases) EXPECT_EQ(splitSentences(c.text), c.sentences);
}

TEST(NewsEvent, CollectsCapitalisedWordsWithoutSkipWords) {
  TempDir dir;
  const WordLists lists = testWordLists(dir);
  struct Case {
    std::wstring text;
    Words words;
  };
  // A word starts at a capital, even inside a word: "iPhone" gives "Phone". Wholly lower-case
  // words give nothing, and quotes and punctuation end a word.
  const Case cases[] = {
      {L"Breaking News: Zurich Votes", {L"Breaking", L"News", L"Zurich", L"Votes"}},
      // Skip words in any letter case; "Mr" is listed as "mr".
      {L"The council met Mr Grey on Monday", {L"Grey"}},
      // From the first capital of a lower-case word; all lower case: nothing.
      {L"the iPhone and eBay, paris", {L"Phone", L"Bay"}},
      {L"\"Quoted\" words! End?", {L"Quoted", L"End"}},
      {L"Zambia and Zurich", {L"Zambia", L"Zurich"}},
      {L"no capitals here", {}},
      {L"Trailing", {L"Trailing"}},
  };
  for (const Case& c : cases) EXPECT_EQ(collected(c.text, lists), c.words) << c.text.size();
}

TEST(NewsEvent, TheKeywordIsTheMostFrequentWordAndTheFirstSeenOfATie) {
  struct Case {
    Words words;
    std::wstring keyword;
  };
  // An empty list gives "". Counting ignores letter case and the result is in capitals: {Oslo,
  // Bern, OSLO} counts Oslo twice. {Zurich, Athens, Athens, Zurich} is a 2–2 tie that Zurich, seen
  // first, wins. Accented letters are upper-cased too.
  const Case cases[] = {
      {{}, L""},
      {{L"Rome", L"Paris", L"Rome"}, L"ROME"},
      {{L"Paris", L"Rome"}, L"PARIS"},
      {{L"Zurich", L"Athens", L"Athens", L"Zurich"}, L"ZURICH"},
      // One name in two spellings counts twice for one candidate.
      {{L"Oslo", L"Bern", L"OSLO"}, L"OSLO"},
      {{L"Émile", L"ÉMILE", L"Zoe"}, L"ÉMILE"},
  };
  for (const Case& c : cases) EXPECT_EQ(chooseKeyword(c.words), c.keyword);
}

TEST(NewsEvent, PictureAddresses) {
  struct Case {
    const char* mediaUrl;
    const char* mediaType;
    const char* address;  // null: no picture
  };
  const Case cases[] = {
      {"http://example.com/a.jpg", "", "http://example.com/a.jpg"},
      {"https://example.com/a.JPEG", "", "https://example.com/a.JPEG"},
      {"https://example.com/img/photo.png?width=140&s=abc", "", "https://example.com/img/photo.png?width=140&s=abc"},
      {"HTTPS://example.com/p.Gif#top", "", "HTTPS://example.com/p.Gif#top"},
      {"https://example.com/a.webp", "", nullptr},
      {"https://example.com/a.jpg.exe", "", nullptr},
      {"https://example.com/picture", "", nullptr},
      {"", "", nullptr},
      {"ftp://example.com/a.png", "", nullptr},
      {"javascript:alert(1).png", "", nullptr},
      // A web address without a picture name, when its type says it is one.
      {"https://example.com/picture?id=7", "image/jpeg", "https://example.com/picture?id=7"},
      {"http://example.com/picture", "IMAGE/PNG; q=1", "http://example.com/picture"},
      {"https://example.com/picture", "image/webp", nullptr},
      {"https://example.com/clip", "video/mp4", nullptr},
      {"ftp://example.com/picture", "image/jpeg", nullptr},
      {"javascript:alert(1)", "image/png", nullptr},
      // Pictures of the offline copies: inside data/ only, named as pictures.
      {"data/pictures/field.png", "", "file:data/pictures/field.png"},
      {"file:data/pictures/field.png", "", "file:data/pictures/field.png"},
      {"file://data/pictures/./x/../field.png", "", "file:data/pictures/field.png"},
      {"data/pictures/field", "image/png", nullptr},
      {"data/../secret.png", "", nullptr},
      {"data/pictures/../../etc/a.png", "", nullptr},
      {"/etc/a.png", "", nullptr},
      {"file:///etc/a.png", "", nullptr},
      {"pictures/field.png", "", nullptr},
  };
  for (const Case& c : cases) {
    // std::nullopt means the item has no picture.
    const std::optional<std::string> address = pictureAddress(c.mediaUrl, c.mediaType);
    if (c.address) {
      EXPECT_EQ(address, std::optional<std::string>(c.address)) << c.mediaUrl;
    } else {
      EXPECT_EQ(address, std::nullopt) << c.mediaUrl;
    }
  }
}

TEST(NewsEvent, AnHtmlDescriptionGivesCleanSentencesWordsAndKeyword) {
  TempDir dir;
  const WordLists lists = testWordLists(dir);
  const NewsEvent event(
      item("Floods in <b>Zurich</b>",
           "<p>Rain hit Zurich on Monday.</p><p>See <a href=\"https://news.example/zurich.html\">"
           "the Zurich page</a> &amp; more&#8230;</p><img src=\"a.png\"/>It&#8217;s wet."),
      lists, nullptr);
  // Paragraph ends become a blank. A link keeps its text and loses its address, and the image
  // leaves nothing. References are decoded, and "…" is no sentence mark, so "See … wet." is one
  // sentence.
  EXPECT_EQ(event.sentences, (Words{L"Rain hit Zurich on Monday.", L"See the Zurich page & more\u2026 It\u2019s wet."}));
  // Title words come first, then those of the description. "It’s" keeps its apostrophe, and
  // "Monday", a skip word, is left out.
  EXPECT_EQ(event.words, (Words{L"Floods", L"Zurich", L"Rain", L"Zurich", L"See", L"Zurich", L"It\u2019s"}));
  EXPECT_EQ(event.keyword, L"ZURICH");
  EXPECT_EQ(event.keywordUtf8, "ZURICH");
  // There is no media address, so there is no picture.
  EXPECT_FALSE(event.picture);
}

// A stranger's feed item: nothing of it reaches the show unrepaired or
// without bound.
TEST(NewsEvent, HostileTextIsRepairedAndCut) {
  using namespace std::string_literals;
  TempDir dir;
  const WordLists lists = testWordLists(dir);
  std::string longStory;
  // 20 000 repeats of 18 characters make 360 000 characters.
  for (int i = 0; i < 20000; ++i) longStory += "Rome spoke again. ";
  struct Case {
    const char* what;
    std::string title, description;
    Words sentences;
    std::wstring keyword;
  };
  const Case cases[] = {
      {"broken UTF-8, NUL and control characters",
       "Oslo", "Calm\0day\x01 in\x1B Oslo\xC3."s, {L"Calm day in Oslo\uFFFD."},
       L"OSLO"},
      {"references decoded once", "Paris", "Fish &amp;amp; chips in Paris.",
       {L"Fish &amp;", L"chips in Paris."}, L"PARIS"},
      {"markup in references stays text", "Rome", "&lt;emph&gt;Rome&lt;/emph&gt; fell.",
       {L"<emph>Rome</emph> fell."}, L"ROME"},
      // The title is cut at its limit, in the run: Zurich is never read.
      {"a run of letters is no headline", std::string(1 << 20, 'A') + " Zurich", "Snow.",
       {L"Snow."}, L"SNOW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const NewsEvent event(item(c.title, c.description), lists, nullptr);
    EXPECT_EQ(event.sentences, c.sentences);
    EXPECT_EQ(event.keyword, c.keyword);
  }

  // A story of 360 000 characters is read up to a sentence end within the
  // limit.
  const NewsEvent event(item(std::string(1 << 20, 'B'), longStory), lists, nullptr);
  // Each sentence is counted with one blank after it. The total must fit within longestDescription
  // + 1 yet exceed nine tenths of it, so the cut falls at a sentence end near the limit.
  size_t read = 0;
  for (const std::wstring& sentence : event.sentences) read += sentence.size() + 1;
  EXPECT_LE(read, NewsEvent::longestDescription + 1);
  EXPECT_GT(read, NewsEvent::longestDescription * 9 / 10);
  EXPECT_EQ(event.sentences.back(), L"Rome spoke again.");
  // The first word comes from the title of 1 048 576 "B"s and must be cut to longestTitle.
  EXPECT_LE(event.words.front().size(), NewsEvent::longestTitle);
  // Without a sentence mark, at a blank.
  std::string unmarked;
  // 1000 repeats of "word " give 5000 characters with no sentence mark; the single sentence must
  // end with a whole "word", so the cut falls at a blank.
  for (int i = 0; i < 1000; ++i) unmarked += "word ";
  const NewsEvent plain(item("Title", unmarked), lists, nullptr);
  ASSERT_EQ(plain.sentences.size(), 1u);
  EXPECT_LE(plain.sentences[0].size(), NewsEvent::longestDescription);
  EXPECT_EQ(plain.sentences[0].substr(plain.sentences[0].size() - 4), L"word");
}
