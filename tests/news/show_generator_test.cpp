#include "news/show_generator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "news/camera_table.h"
#include "news/news_manager.h"
#include "news/speech_lines.h"
#include "news/speech_markup.h"
#include "news/speech_state.h"
#include "platform/utf8.h"
#include "serializer/document.h"
#include "timeline/part_manager.h"
#include "word_files.h"

namespace {

// One part of the generated file, as the show will read it.
struct PartShape {
  // An empty id marks a pause.
  std::string id;
  int length = 0;
  std::vector<std::string> layers;  // "camera:<path>", "speech:<speaker>", "news:<index>"
  std::vector<std::string> texts;   // of its speech layers
};

// Reads the generated file: the root's children are parts, each with an "id" attribute, a length
// element and layer elements, and each layer's identifying child depends on its type.
std::vector<PartShape> readParts(const std::string& fileName) {
  Serializer::DocumentFileReader document(fileName);
  Serializer::ElementReader* root = document.nextChild();
  std::vector<PartShape> parts;
  while (Serializer::ElementReader* part = root->nextChild()) {
    PartShape shape;
    part->readAttribute("id", &shape.id);
    while (Serializer::ElementReader* child = part->nextChild()) {
      if (child->name() == "length") child->readInt(&shape.length);
      if (child->name() != "layer") continue;
      std::string type, value;
      child->readAttribute("type", &type);
      // Camera layers name a path, speech layers a speaker, and every other type an index.
      const char* valueChild = type == "camera" ? "path" : type == "speech" ? "speaker" : "index";
      if (Serializer::ElementReader* v = child->getChild(valueChild)) v->readText(&value);
      // The layer is rewound after the value lookup, so the search for "text" starts again from
      // its first child.
      child->rewind();
      if (type == "speech")
        if (Serializer::ElementReader* text = child->getChild("text")) text->readText(&shape.texts.emplace_back());
      shape.layers.push_back(type + ":" + value);
    }
    parts.push_back(shape);
  }
  return parts;
}

// Speech text with its markup tags taken out (references stay).
std::string withoutTags(const std::string& text) {
  std::string plain;
  bool inTag = false;
  for (char c : text) {
    // Everything from "<" to the next ">" is dropped, so "<emph>Zurich</emph> votes" gives "Zurich
    // votes", while "&amp;" stays, being no tag.
    if (c == '<') inTag = true;
    else if (c == '>') inTag = false;
    else if (!inTag) plain += c;
  }
  return plain;
}

// The ids of the parts, pauses as "-".
std::vector<std::string> ids(const std::vector<PartShape>& parts) {
  std::vector<std::string> result;
  for (const PartShape& part : parts) result.push_back(part.id.empty() ? "-" : part.id);
  return result;
}

// Story s has the title "Story s" and the sentences "Story s sentence n. ", so a test can tell
// from the text which story and which sentence it reads.
std::shared_ptr<ember::rss::Channel> stories(int count, int sentences) {
  auto channel = std::make_shared<ember::rss::Channel>();
  for (int s = 0; s < count; ++s) {
    auto item = std::make_shared<ember::rss::Item>();
    item->value("title") = "Story " + std::to_string(s);
    std::string description;
    for (int n = 0; n < sentences; ++n)
      description += "Story " + std::to_string(s) + " sentence " + std::to_string(n) + ". ";
    item->value("description") = description;
    channel->items.push_back(item);
  }
  return channel;
}

class ShowGeneratorTest : public ::testing::Test {
 protected:
  // Writes 5 types × 2 moods × 2 languages = 20 groups, each holding one line such as "greetings
  // ok", with " auf Deutsch" added for "de"; the empty language is the default set.
  ShowGeneratorTest() {
    std::string lines = "<lines>";
    for (const char* type : {"greetings", "bye", "comments", "pass", "scomment"})
      for (const char* mood : {"sad", "ok"})
        for (const char* language : {"", "de"})
          lines += std::string("<group id=\"") + type + "\" type=\"" + mood + "\" language=\"" +
                   language + "\"><line>" + type + " " + mood + (*language ? " auf Deutsch" : "") +
                   "</line></group>";
    dir.write("data/lines.xml", lines + "</lines>");
    speechLines.load("data/lines.xml", 1);
  }

  std::vector<PartShape> generate(int storySlots, uint32_t seed = 5, int shuffle = 0) {
    return generateFrom(news, storySlots, seed, shuffle);
  }

  // Rewrites the configuration the generator reads, with the shuffle flag and the number of story
  // slots, before each run; `told` keeps the number that generate returns.
  std::vector<PartShape> generateFrom(NewsManager& from, int storySlots, uint32_t seed, int shuffle) {
    dir.write("data/gen_cfg.xml", "<c><shuffle>" + std::to_string(shuffle) + "</shuffle><stories>" +
                                      std::to_string(storySlots) + "</stories></c>");
    ShowGenerator generator(seed);
    told = generator.generate(from, lists, speechLines, "generated.xml");
    return readParts("generated.xml");
  }

  TempDir dir;
  WordLists lists = testWordLists(dir);
  NewsManager news{lists, nullptr};
  SpeechLines speechLines;
  int told = 0;
};

// The stories a running order tells, by their news index, in order.
std::vector<std::string> storiesTold(const std::vector<PartShape>& parts) {
  // A story part is one whose first layer is the anchor's speech and whose second is a news layer
  // naming the story's index.
  std::vector<std::string> told;
  for (const PartShape& part : parts)
    if (part.layers.size() >= 2 && part.layers[0] == "speech:anchor" &&
        part.layers[1].rfind("news:", 0) == 0)
      told.push_back(part.layers[1]);
  return told;
}

size_t countLayers(const std::vector<PartShape>& parts, const std::string& layer) {
  size_t count = 0;
  for (const PartShape& part : parts) count += static_cast<size_t>(std::count(part.layers.begin(), part.layers.end(), layer));
  return count;
}

TEST_F(ShowGeneratorTest, EveryStoryIsToldOnceWhateverTheNewsAndTheSlots) {
  struct Case {
    int events;
    int slots;
    int told;
  };
  // The hand-over, the commentator and the reply take three slots in a row,
  // one of them a story's: S slots tell S - 1 stories (one when S is 1).
  const Case cases[] = {
      {0, 4, 0},    {1, 4, 1}, {2, 4, 2}, {4, 4, 3}, {22, 14, 13}, {22, 15, 14}, {4, 1, 1},
      {4, 2, 1},    {22, 16, 14},  // held at 15: the script has room for no more
      {4, 0, 0},    {4, -3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.events) + " events, " + std::to_string(c.slots) + " slots");
    NewsManager fresh{lists, nullptr};
    if (c.events > 0) fresh.onChannel("main_0", stories(c.events, 1));
    // The error stream is captured around the run to look for the message about slots held back.
    testing::internal::CaptureStderr();
    const std::vector<PartShape> parts = generateFrom(fresh, c.slots, 7, 1);
    const std::string diagnostics = testing::internal::GetCapturedStderr();
    EXPECT_EQ(diagnostics.find("stories asked for") != std::string::npos, c.slots > 15);
    EXPECT_EQ(told, c.told);

    // Each story once, and every text of the show said once.
    std::vector<std::string> toldStories = storiesTold(parts);
    std::vector<std::string> texts;
    for (const PartShape& part : parts) texts.insert(texts.end(), part.texts.begin(), part.texts.end());
    std::sort(texts.begin(), texts.end());
    if (c.events > 0) {
      EXPECT_EQ(toldStories.size(), static_cast<size_t>(c.told));
      std::sort(toldStories.begin(), toldStories.end());
      EXPECT_EQ(std::adjacent_find(toldStories.begin(), toldStories.end()), toldStories.end());
      const auto repeated = std::adjacent_find(texts.begin(), texts.end());
      // Only the canned lines may repeat; no two story sentences, which all contain "Story ", may
      // be the same.
      EXPECT_TRUE(repeated == texts.end() || repeated->find("Story ") == std::string::npos) << *repeated;
    }
    // With room for a story, the hand-over and the commentator always come.
    const size_t specials = c.slots > 0 ? 1 : 0;
    EXPECT_EQ(countLayers(parts, "camera:data/cam/pan_right_1.xml"), specials);
    EXPECT_EQ(countLayers(parts, "speech:commentator"), specials);

    // Always an opening pause first, and the goodbye and its pause last.
    ASSERT_GE(parts.size(), 3u);
    EXPECT_EQ(parts.front().id, "");
    // The opening pause lasts 500 to 1000; the part before the last is "bye", with the close-up
    // and the anchor, and the last part is a pause.
    EXPECT_GE(parts.front().length, 500);
    EXPECT_LE(parts.front().length, 1000);
    EXPECT_EQ(parts[parts.size() - 2].id, "bye");
    EXPECT_EQ(parts[parts.size() - 2].layers,
              (std::vector<std::string>{"camera:data/cam/closeup_1.xml", "speech:anchor"}));
    if (c.slots <= 0) {
      EXPECT_EQ(ids(parts), (std::vector<std::string>{"-", "bye", "-"}));
    }
  }
}

TEST_F(ShowGeneratorTest, TheShowsOwnLinesAreInTheLanguageOfMostOfItsStories) {
  // The speech layers' languages and texts of one generated show.
  auto languagesOf = [&](const std::string& feedLanguage, const std::string& set) {
    NewsManager fresh{lists, nullptr};
    auto channel = stories(3, 1);
    channel->value("language") = feedLanguage;
    fresh.onChannel("main_0", channel);
    dir.write("data/gen_cfg.xml", "<c><shuffle>0</shuffle><stories>3</stories></c>");
    ShowGenerator generator(5);
    generator.setLanguage(set);
    generator.generate(fresh, lists, speechLines, "generated.xml");
    return dir.read("generated.xml");
  };
  // The error stream is captured across all four runs; only the "eo" run is expected to report
  // missing lines.
  testing::internal::CaptureStderr();
  const std::string german = languagesOf("de-DE", "");
  const std::string unknown = languagesOf("eo", "");
  const std::string chosen = languagesOf("en", "de");
  const std::string english = languagesOf("en-gb", "");
  const std::string told = testing::internal::GetCapturedStderr();
  // German stories: German lines in German voices, and the stories too.
  EXPECT_NE(german.find("greetings ok auf Deutsch"), std::string::npos);
  // "greetings ok<" would match the English greeting before its closing tag, so its absence shows
  // that the German greeting was used instead.
  EXPECT_EQ(german.find("greetings ok<"), std::string::npos);
  EXPECT_NE(german.find("<language>de</language>"), std::string::npos);
  // The file carries both the primary "de" for the show's own speech and the stories' full tag
  // "de-de".
  EXPECT_NE(german.find("<language>de-de</language>"), std::string::npos);
  // No lines in the stories' language: English ones, said once.
  EXPECT_EQ(unknown.find("auf Deutsch"), std::string::npos);
  EXPECT_NE(told.find("no canned lines in \"eo\""), std::string::npos) << told;
  // --language wins; English needs no language of its own.
  EXPECT_NE(chosen.find("auf Deutsch"), std::string::npos);
  EXPECT_EQ(english.find("auf Deutsch"), std::string::npos);
  EXPECT_EQ(english.find("<language>de"), std::string::npos);
}

TEST_F(ShowGeneratorTest, TwoStoriesGreetTellHandOverAndHearTheCommentator) {
  news.onChannel("main_0", stories(3, 1));
  const std::vector<PartShape> parts = generate(2);
  // With three events and two slots, the running order is: pause, greeting gen_0, pause, story
  // gen_1, pause, hand-over gen_2, commentator gen_3, pause, gen_4, pause, bye, pause.
  EXPECT_EQ(ids(parts), (std::vector<std::string>{"-", "gen_0", "-", "gen_1", "-", "gen_2", "gen_3",
                                                  "-", "gen_4", "-", "bye", "-"}));
  EXPECT_EQ(parts[1].layers, (std::vector<std::string>{"camera:data/cam/closeup_1.xml", "speech:anchor"}));
  EXPECT_EQ(parts[3].layers[0], "speech:anchor");
  EXPECT_EQ(parts[3].layers[1], "news:0");  // the first story of the news
  // The hand-over pans to the commentator over three seconds, who answers.
  EXPECT_EQ(parts[5].length, 3000);
  EXPECT_EQ(parts[5].layers, (std::vector<std::string>{"camera:data/cam/pan_right_1.xml", "speech:anchor"}));
  EXPECT_EQ(parts[6].layers[1], "speech:commentator");
  // The commentator's line opens with rate -3 and pitch 15, the anchor's greeting with rate -3 and
  // pitch -9.
  EXPECT_EQ(parts[6].texts[0].rfind("<rate speed=\"-3\"/><pitch middle=\"15\"/>scomment ", 0), 0u);
  EXPECT_EQ(parts[1].texts[0].rfind("<rate speed=\"-3\"/><pitch middle=\"-9\"/>greetings ", 0), 0u);
  // Pauses after the commentator: two to three seconds.
  EXPECT_GE(parts[7].length, 2000);
  EXPECT_LE(parts[7].length, 3000);
}

TEST_F(ShowGeneratorTest, WithoutNewsTheAnchorSaysSoOnce) {
  // With four slots and no events, the only story part points at news:0 and says the fixed line;
  // told stays 0.
  const std::vector<PartShape> parts = generate(4);
  int stories = 0;
  for (const PartShape& part : parts) {
    if (part.layers.empty() || part.layers.front() != "speech:anchor" || part.layers.size() < 2 ||
        part.layers[1] != "news:0")
      continue;
    ++stories;
    EXPECT_EQ(part.texts, (std::vector<std::string>{"Oh dear. I have nothing."}));
  }
  EXPECT_EQ(stories, 1);
  EXPECT_EQ(told, 0);
}

TEST_F(ShowGeneratorTest, StoriesAreReadFromTheirFirstSentenceWithoutRepeatingTheCamera) {
  news.onChannel("main_0", stories(15, 4));
  // Fifteen stories of four sentences each, fifteen slots and seed 11; story parts are those with
  // at least three layers and a news layer second.
  const std::vector<PartShape> parts = generate(15, 11);
  std::string lastCamera;
  int read = 0;
  for (const PartShape& part : parts) {
    if (part.layers.size() < 3 || part.layers[1].rfind("news:", 0) != 0) continue;
    ++read;
    // Sentence after sentence, each with its news and camera layer, from the
    // first on; the stories come in the order of the news.
    const int story = read - 1;
    // Layers come in threes per sentence (speech, news, camera), so sentence n's news layer sits
    // at 3n + 1; the blank after the number in the search comes from the markup the speech text
    // gets.
    for (size_t n = 0; n < part.texts.size(); ++n) {
      EXPECT_NE(withoutTags(part.texts[n]).find("sentence " + std::to_string(n) + " "),
                std::string::npos)
          << part.texts[n];
      EXPECT_EQ(part.layers[3 * n + 1], "news:" + std::to_string(story));
    }
    EXPECT_LE(part.texts.size(), 4u);
    // layers[2] is the camera of the story's first sentence, which must differ from that of the
    // previous story part.
    EXPECT_NE(part.layers[2], lastCamera) << part.id;
    lastCamera = part.layers[2];
  }
  // At least 12 of the 15 stories are read, and exactly as many as generate reports.
  EXPECT_GE(read, 12);
  EXPECT_EQ(read, told);
}

TEST_F(ShowGeneratorTest, TheAnchorsCloseUpIsNeverTheSameTwiceInARow) {
  struct Case {
    int drawn, last, chosen;
  };
  // A drawn camera equal to the last is replaced, and the three such cases match (drawn + 1) % 4.
  // Otherwise the drawn one stays, as does 0 after -1.
  for (const Case& c : {Case{4, 4, 1}, Case{0, 0, 1}, Case{3, 3, 0}, Case{2, 1, 2}, Case{0, -1, 0}})
    EXPECT_EQ(nextAnchorCamera(c.drawn, c.last), c.chosen) << c.drawn << " after " << c.last;
}

TEST_F(ShowGeneratorTest, PausesRepeatFromRunToRunWhileTheContentChanges) {
  news.onChannel("main_0", stories(6, 3));
  const std::vector<PartShape> first = generate(8, 1);
  const std::vector<PartShape> second = generate(8, 2);
  // Both seeds give the same opening pause, so its length does not depend on the seed, while the
  // texts must differ somewhere.
  EXPECT_EQ(first.front().length, second.front().length);
  EXPECT_NE(readParts("generated.xml").size(), 0u);
  bool differ = first.size() != second.size();
  for (size_t i = 0; !differ && i < first.size(); ++i) differ = first[i].texts != second[i].texts;
  EXPECT_TRUE(differ);
  // The same seed writes the same show.
  const std::vector<PartShape> again = generate(8, 1);
  EXPECT_EQ(ids(again), ids(first));
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(again[i].texts, first[i].texts);
}

TEST(SpeechMarkup, StressesKeywordsAndEmphasisesCapitalisedWords) {
  TempDir dir;
  const WordLists lists = testWordLists(dir);
  uint32_t state = 3;
  // No keyword is passed here.
  const std::wstring markup =
      speechMarkup(L"Breaking news: Zurich votes on the crisis. Then the last word", lists, state);
  // Every word is read, the last one too although no mark follows it.
  EXPECT_NE(markup.find(L"<emph>Breaking</emph>"), std::wstring::npos) << markup;
  EXPECT_NE(markup.find(L"<emph>Zurich</emph>"), std::wstring::npos) << markup;
  // The lower-case "news" gets no emphasis, although it follows a capitalised word.
  EXPECT_EQ(markup.find(L"<emph>news"), std::wstring::npos) << markup;
  // "last word " with its trailing blank shows the final word was written like the others.
  EXPECT_NE(markup.find(L"last word "), std::wstring::npos) << markup;
  // Keywords get a rate between -5 and 5 of their own.
  const size_t rate = markup.find(L"<rate speed=\"");
  ASSERT_NE(rate, std::wstring::npos);
  EXPECT_LT(rate, markup.find(L"Zurich"));
  EXPECT_NE(markup.find(L"crisis</rate>"), std::wstring::npos) << markup;
}

TEST_F(ShowGeneratorTest, NewsTextWithMarkupCharactersReachesTheVoiceIntact) {
  auto channel = std::make_shared<ember::rss::Channel>();
  auto item = std::make_shared<ember::rss::Item>();
  // The description holds an encoded ampersand and less-than, a raw quote and "&gt;", and bold
  // tags.
  item->value("description") = "Profits at AT&amp;T rose as 3 &lt; 4 and \"x>y\" say <b>so</b>.";
  channel->items.push_back(item);
  news.onChannel("main_0", channel);
  generate(1);

  // Well-formed, and the story's speech layer holds the words escaped for
  // the voice: "&", "<" and ">" as references, so none becomes markup.
  ShowContext context;
  // Loads the generated file with builders for its four layer types; camera and news layers are
  // built as NullLayer, since only the speech is inspected.
  PartManager manager({{"studio", std::make_shared<LayerBuilder<Part>>()},
                       {"camera", std::make_shared<LayerBuilder<NullLayer>>()},
                       {"news", std::make_shared<LayerBuilder<NullLayer>>()},
                       {"speech", std::make_shared<LayerBuilder<SpeechState>>()}},
                      &context);
  manager.load("generated.xml");
  const SpeechState* story = nullptr;
  // Looks through every part's layers for the id "speech_0"; if several matched, the last would be
  // kept.
  for (const auto& part : manager.root().children())
    for (const auto& layer : static_cast<Layer&>(*part).children())
      if (layer->id == "speech_0") story = dynamic_cast<const SpeechState*>(layer.get());
  ASSERT_NE(story, nullptr);
  const std::string text = withoutTags(platform::encodeUtf8(story->text));
  // With the tags removed, the text still holds "&amp;", "&lt;" and "&gt;", the quotes are gone,
  // and the bold words remain as plain words.
  EXPECT_NE(text.find("Profits at AT&amp;T rose as 3 &lt; 4 and x&gt;y say so "), std::string::npos)
      << text;
  // The capitalised word holding the escaped ampersand is emphasised as one word.
  EXPECT_NE(platform::encodeUtf8(story->text).find("<emph>AT&amp;T</emph>"), std::string::npos);
}

}  // namespace
