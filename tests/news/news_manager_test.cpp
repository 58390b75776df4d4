/*
 * Checks how NewsManager gathers events from channels handed to it under feed ids: items without
 * text are dropped, events keep their arrival order until orderByFeeds sorts them by the feed
 * list, and setCurrent picks one event by index. shuffle reorders the events from a state the
 * caller owns and advances. News layers built from a parts file record an index and make their
 * event current when started. The fixture gives each test its own temporary directory, word lists
 * and manager, and the channel helper builds a channel from plain descriptions.
 */
#include "news/news_manager.h"

#include <gtest/gtest.h>

#include "news/news_layers.h"
#include "timeline/part_manager.h"
#include "word_files.h"

namespace {

// Every item is titled "Story"; an empty description is left unset, and as the first test shows,
// such an item makes no event despite its title.
std::shared_ptr<ember::rss::Channel> channel(const std::vector<std::string>& descriptions) {
  auto made = std::make_shared<ember::rss::Channel>();
  for (const std::string& description : descriptions) {
    auto item = std::make_shared<ember::rss::Item>();
    item->value("title") = "Story";
    if (!description.empty()) item->value("description") = description;
    made->items.push_back(item);
  }
  return made;
}

class NewsManagerTest : public ::testing::Test {
 protected:
  TempDir dir;
  WordLists lists = testWordLists(dir);
  // Members are built in declaration order, dir before lists and lists before news, so the manager
  // gets word lists that already exist.
  NewsManager news{lists, nullptr};
};

TEST_F(NewsManagerTest, EveryItemWithTextBecomesAnEventInArrivalOrder) {
  // Of the four items, the empty one and the image-only one give no text and are dropped; a null
  // channel adds nothing.
  news.onChannel("main_0", channel({"First.", "", "<img src=\"a.png\"/>", "Second."}));
  news.onChannel("main_1", channel({"Third."}));
  news.onChannel("main_2", nullptr);
  ASSERT_EQ(news.events().size(), 3u);
  EXPECT_EQ(news.events()[0]->sentences.front(), L"First.");
  EXPECT_EQ(news.events()[2]->sentences.front(), L"Third.");
}

TEST_F(NewsManagerTest, TheFeedListOrdersTheNewsWhateverFeedAnsweredFirst) {
  auto letters = [](const NewsManager& manager) {
    std::wstring text;
    for (const auto& event : manager.events()) text += event->sentences.front()[0];
    return text;
  };
  NewsManager other{lists, nullptr};
  // Both managers receive the same channels in different orders. After orderByFeeds, each reads
  // ABCDEFZ: listed feeds in list order, items within a feed in their own order, and the unlisted
  // "stray" last.
  news.onChannel("main_2", channel({"E.", "F."}));
  news.onChannel("main_0", channel({"A.", "B."}));
  news.onChannel("stray", channel({"Z."}));
  news.onChannel("main_1", channel({"C.", "D."}));
  other.onChannel("main_1", channel({"C.", "D."}));
  other.onChannel("stray", channel({"Z."}));
  other.onChannel("main_0", channel({"A.", "B."}));
  other.onChannel("main_2", channel({"E.", "F."}));
  for (NewsManager* manager : {&news, &other}) manager->orderByFeeds({"main_0", "main_1", "main_2"});
  EXPECT_EQ(letters(news), L"ABCDEFZ");  // a feed off the list comes last
  EXPECT_EQ(letters(other), letters(news));
}

TEST_F(NewsManagerTest, TheCurrentEventIsEmptyUntilSetAndOutsideTheList) {
  news.onChannel("main_0", channel({"One.", "Two."}));
  EXPECT_EQ(news.current(), nullptr);
  // -1, 2 (one past the last of two events) and 1000 all leave the current event null.
  for (int index : {-1, 2, 1000}) {
    news.setCurrent(index);
    EXPECT_EQ(news.current(), nullptr) << index;
  }
  news.setCurrent(1);
  EXPECT_EQ(news.current(), news.events()[1]);
}

TEST_F(NewsManagerTest, ShuffleDrawsFromTheCallersStateAndKeepsEveryEvent) {
  uint32_t state = 7;
  news.onChannel("main_0", channel({"Only."}));
  // Shuffling a single event leaves it in place.
  news.shuffle(state);
  EXPECT_EQ(news.events()[0]->sentences.front(), L"Only.");

  news.onChannel("main_0", channel({"B.", "C.", "D.", "E.", "F.", "G."}));
  auto order = [&] {
    std::wstring letters;
    for (const auto& event : news.events()) letters += event->sentences.front()[0];
    return letters;
  };
  uint32_t seeded = 21;
  news.shuffle(seeded);
  const std::wstring first = order();
  EXPECT_NE(first, L"OBCDEFG");
  std::wstring sorted = first;
  std::sort(sorted.begin(), sorted.end());
  // Seed 21 must move at least one of the seven events, and sorting the letters shows that none
  // was lost or repeated.
  EXPECT_EQ(sorted, L"BCDEFGO");
  // The state moved on: the next shuffle is another permutation.
  news.shuffle(seeded);
  EXPECT_NE(order(), first);
}

TEST_F(NewsManagerTest, NewsLayersReadTheirIndexAndMakeTheirEventCurrent) {
  news.onChannel("main_0", channel({"Zero.", "One.", "Two."}));
  ShowContext context;
  context.set(&news);
  // The first news layer has only a startTime. The second has the indices "1", "  2xyz" and an
  // empty one. The third points past the three events, and the last is a picture layer.
  dir.write("parts.xml", R"(<parts><part><length>100</length>
    <layer type="news"><startTime>50</startTime></layer>
    <layer type="news_story"><index>1</index><index>  2xyz</index><index/></layer>
    <layer type="news"><index>7</index></layer>
    <layer type="news_picture"/>
  </part></parts>)");
  PartManager manager({{"news", std::make_shared<LayerBuilder<NewsEventPlayer>>()},
                       {"news_story", std::make_shared<LayerBuilder<NewsEventPlayer>>()},
                       {"news_picture", std::make_shared<LayerBuilder<NewsPicture>>()}},
                      &context);
  manager.load("parts.xml");
  // The root's first child is the part, and its children are the four layers in file order.
  const auto& layers = static_cast<Layer&>(*manager.root().children()[0]).children();
  auto& first = dynamic_cast<NewsEventPlayer&>(*layers[0]);
  auto& second = dynamic_cast<NewsEventPlayer&>(*layers[1]);
  auto& third = dynamic_cast<NewsEventPlayer&>(*layers[2]);
  EXPECT_NE(dynamic_cast<NewsPicture*>(layers[3].get()), nullptr);
  // No index: event 0; the last index with text wins; startTime is not read.
  EXPECT_EQ(first.index, 0);
  EXPECT_EQ(first.startTime, 0);
  EXPECT_EQ(second.index, 2);
  first.start(1000);
  EXPECT_EQ(news.current(), news.events()[0]);
  second.start(1000);
  EXPECT_EQ(news.current(), news.events()[2]);
  // Past the end: accepted, and nothing is on screen.
  third.start(1000);
  // Index 7 is stored although only three events exist, and current() then gives null.
  EXPECT_EQ(news.currentIndex(), 7);
  EXPECT_EQ(news.current(), nullptr);
}

}  // namespace
