// Stories in the language of their feed: told from what the feed declares or
// from the text, split and keyed in any script, and read in a voice for it.
#include "news/language.h"

#include <gtest/gtest.h>

#include "net/feed_parser.h"
#include "news/news_manager.h"
#include "news/speech_markup.h"
#include "news/voice_table.h"
#include "platform/utf8.h"
#include "word_files.h"

namespace {

// The cases show the rules: letters are lower-cased, "_" becomes "-", blanks and a trailing "-"
// are trimmed, and anything not shaped like a tag gives "": a single letter, a seven-letter word,
// markup or an inner blank.
TEST(Language, DeclaredTagsAreMadePlain) {
  const std::pair<const char*, const char*> cases[] = {
      {"en-US", "en-us"}, {"ru_RU", "ru-ru"}, {" de \n", "de"}, {"pt-BR-", "pt-br"},
      {"", ""},           {"x", ""},          {"english", ""},   {"<b>fr</b>", ""},
      {"d e", ""},
  };
  for (const auto& [declared, tag] : cases) EXPECT_EQ(languageTag(declared), tag) << declared;
  // Only the part before the hyphen is kept, so "pt-br" gives "pt".
  EXPECT_EQ(primaryLanguage("pt-br"), "pt");
}

// The cases cover Latin-script texts in five languages, which are told apart by their common
// words, and five other scripts; a text with no letters at all gives "en".
TEST(Language, TextsWithoutADeclarationAreToldByScriptAndCommonWords) {
  const std::pair<const wchar_t*, const char*> cases[] = {
      {L"The mayor opened the new bridge and thanked the workers.", "en"},
      {L"Der Bürgermeister hat die Brücke eröffnet und ist zufrieden.", "de"},
      {L"Le maire a inauguré le pont et les habitants sont venus.", "fr"},
      {L"El alcalde inauguró el puente y los vecinos celebraron.", "es"},
      {L"Burmistrz otworzył most i jest z tego zadowolony, że się udało.", "pl"},
      {L"Мэр открыл новый мост через реку.", "ru"},
      {L"Ο δήμαρχος εγκαίνιασε τη νέα γέφυρα.", "el"},
      {L"市长为新桥剪彩。", "zh"},
      {L"市長は新しい橋を開通させました。", "ja"},
      {L"افتتح رئيس البلدية الجسر الجديد.", "ar"},
      {L"12345 !!!", "en"},
  };
  for (const auto& [text, language] : cases)
    EXPECT_EQ(guessLanguage(text), language) << platform::encodeUtf8(text);
}

TEST(Language, EachSpeakerReadsAStoryInTheVoiceForItsLanguage) {
  TempDir dir;
  // Three voices: a default and a German one for "anchor", and one under the empty speaker name,
  // which serves any speaker not listed.
  dir.write("voices.xml", R"(<voices>
    <voice speaker="anchor"><name>en-gb-x-rp</name><variant>m4</variant></voice>
    <voice speaker="anchor" language="de"><name>de</name><variant>m2</variant></voice>
    <voice speaker=""><name>en-us</name></voice></voices>)");
  const VoiceTable voices("voices.xml");
  // A voice is its name, plus "+variant" when it has one. "de-AT" reduces to "de" and finds the
  // anchor's German entry, giving "de+m2". "ru" has no entry, so the language itself is used with
  // the anchor's default variant m4, giving "ru+m4". "guest" is unlisted and falls to the empty
  // speaker.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"anchor", "", "en-gb-x-rp+m4"},     // the speaker's own
      {"anchor", "en-us", "en-gb-x-rp+m4"},  // already English
      {"anchor", "de-AT", "de+m2"},        // listed for the primary language
      {"anchor", "ru", "ru+m4"},           // the synthesiser's, with the speaker's variant
      {"guest", "fr", "fr"},               // the empty speaker's, which has no variant
      {"guest", "", "en-us"},
  };
  for (const auto& [speaker, language, voice] : cases)
    EXPECT_EQ(voices.voiceOf(speaker, language), voice) << speaker << " " << language;
}

// WordLists reads a skip-word file and a keyword file; the keyword file is empty, so only skip
// words affect which keyword is chosen.
TEST(Language, SkipWordsOfALanguageAreSkippedInItsStoriesOnly) {
  TempDir dir;
  dir.write("skip.xml", "<skipwords><w>The</w><w lang=\"fr\">Le</w><w lang=\"ru\">В</w></skipwords>");
  dir.write("keys.xml", "<keywords/>");
  const WordLists lists("skip.xml", "keys.xml");
  // Builds an item whose description is the text, and returns the keyword that NewsEvent picks for
  // it in the given language.
  auto keyOf = [&](const std::string& text, const std::string& language) {
    auto item = std::make_shared<ember::rss::Item>();
    item->value("description") = text;
    return NewsEvent(item, lists, nullptr, language).keyword;
  };
  // "fr-fr" uses the French list, so "Le" is skipped and "Lyon" wins. In English, "Le" counts
  // twice and wins. For "fr", the untagged "The" is skipped as well, leaving "Mans". The keyword
  // is returned in capitals.
  EXPECT_EQ(keyOf("Le train de Lyon. Le train part.", "fr-fr"), L"LYON");
  EXPECT_EQ(keyOf("Le Mans won. Le Mans again.", "en"), L"LE");
  EXPECT_EQ(keyOf("The Le Mans race.", "fr"), L"MANS");  // the words of every language too
  // Cyrillic works the same way: "В" is skipped in Russian, and "Москве" and "Казани" tie at one
  // each, so the first seen wins.
  EXPECT_EQ(keyOf("В Москве тепло. В Казани тоже.", "ru"), L"МОСКВЕ");
}

TEST(Language, InScriptsWithoutCapitalsTheCommonestWordIsTheKeywordAndStressed) {
  TempDir dir;
  dir.write("skip.xml", "<skipwords><w lang=\"ar\">في</w></skipwords>");
  dir.write("keys.xml", "<keywords/>");
  const WordLists lists("skip.xml", "keys.xml");
  auto item = std::make_shared<ember::rss::Item>();
  // The title counts too: one "الجسر" here and two in the description make three, above the
  // twice-seen "المدينة".
  item->value("title") = "الجسر";
  item->value("description") = "افتتح الجسر في المدينة. الجسر في المدينة جديد؟ نعم";
  const NewsEvent arabic(item, lists, nullptr, "ar");
  EXPECT_EQ(arabic.keyword, L"الجسر");  // three times; في (twice) is a skip word
  // speechMarkup draws from this state, so a fixed seed gives the same markup on every run.
  uint32_t state = 1;
  // Given the keyword, the markup stresses it even in a script without capitals; the opening verb
  // "افتتح", which is not the keyword, gets no emphasis.
  const std::wstring markup = speechMarkup(arabic.sentences[0], lists, state, arabic.keyword);
  EXPECT_NE(markup.find(L"<emph>الجسر</emph>"), std::wstring::npos) << platform::encodeUtf8(markup);
  EXPECT_EQ(markup.find(L"<emph>افتتح"), std::wstring::npos);
  // Hindi keeps its vowel signs inside its words.
  item->value("title") = "";
  item->value("description") = "दिल्ली में बारिश। दिल्ली खुश है।";
  EXPECT_EQ(NewsEvent(item, lists, nullptr, "hi").keyword, L"दिल्ली");
}

// One small feed per language, as sites write them, through the parser and
// the news manager.
TEST(Language, FeedsInManyLanguagesTellTheirStoriesInTheirOwn) {
  TempDir dir;
  const WordLists lists = testWordLists(dir);
  struct Case {
    const char* what;
    std::string feed;
    const char* language;
    size_t sentences;
    const wchar_t* keyword;
  };
  // Wraps the text as a one-item RSS 2.0 channel with an empty item title; `language` is the raw
  // element, or empty for none.
  auto rss = [](const std::string& language, const std::string& text) {
    return "<rss version=\"2.0\"><channel><title>T</title>" + language + "<item><title></title>" +
           "<description>" + text + "</description></item></channel></rss>";
  };
  // Sentence counts come from each script's own marks, "。" and "！" in Chinese and "؟" in Arabic;
  // an unmarked tail is a sentence too, so "Oslo voted. Oslo won" gives 2. Greek keywords drop
  // their accents when put in capitals: "Αθήνα" becomes "ΑΘΗΝΑ".
  const Case cases[] = {
      {"English, declared", rss("<language>en-us</language>", "Oslo voted. Oslo won"), "en-us", 2, L"OSLO"},
      {"German Atom, xml:lang",
       "<feed xmlns=\"http://www.w3.org/2005/Atom\" xml:lang=\"de\"><title>T</title><entry>"
       "<title>Bahn</title><summary>Die Bahn fährt wieder. Köln freut sich.</summary></entry></feed>",
       "de", 2, L"BAHN"},
      {"French, told from its words", rss("", "Le train de Lyon est arrivé. Les voyageurs sont contents."),
       "fr", 2, L"LE"},
      {"Russian, declared", rss("<language>ru</language>", "Москва встретила весну. Москва рада!"),
       "ru", 2, L"МОСКВА"},
      {"Greek, told from its script; in capitals without accents",
       rss("", "Η Αθήνα γιορτάζει. Στην Αθήνα χορεύουν;"), "el", 2, L"ΑΘΗΝΑ"},
      {"Polish RDF, dc:language",
       "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
       "xmlns=\"http://purl.org/rss/1.0/\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
       "<channel rdf:about=\"x\"><title>T</title><dc:language>pl</dc:language></channel>"
       "<item rdf:about=\"y\"><title>Łódź</title><description>Łódź świętuje. Kraków też</description>"
       "</item></rdf:RDF>",
       "pl", 2, L"ŁÓDŹ"},
      {"Chinese, full stops of its own", rss("", "北京下雪了。市民很高兴！"), "zh", 2, L"北京下雪了"},
      {"Arabic, its question mark", rss("<language>ar</language>", "هل تمطر غدا؟ نعم"), "ar", 2, L"هل"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ember::rss::ChannelList channels;
    ember::rss::FeedParser().parse(ContentBuffer::copyOf(c.feed.data(), c.feed.size()), &channels);
    NewsManager news(lists, nullptr);
    // A fresh NewsManager for each case, with every channel handed over as "main_0", so
    // events()[0] is the case's only item.
    for (const auto& channel : channels) news.onChannel("main_0", channel);
    ASSERT_EQ(news.events().size(), 1u);
    const NewsEvent& event = *news.events()[0];
    EXPECT_EQ(event.language, c.language);
    EXPECT_EQ(event.sentences.size(), c.sentences);
    EXPECT_EQ(event.keyword, c.keyword) << platform::encodeUtf8(event.keyword);
  }
  // The feed list's language wins over what the feed says.
  NewsManager news(lists, nullptr);
  // The feed's language is set before its channel arrives, and "uk" then overrides the channel's
  // declared "ru".
  news.setFeedLanguage("main_0", "uk");
  ember::rss::ChannelList channels;
  const std::string russian = rss("<language>ru</language>", "Київ святкує.");
  ember::rss::FeedParser().parse(ContentBuffer::copyOf(russian.data(), russian.size()), &channels);
  news.onChannel("main_0", channels[0]);
  EXPECT_EQ(news.events()[0]->language, "uk");
}

}  // namespace
