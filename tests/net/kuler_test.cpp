#include "net/kuler.h"

#include <gtest/gtest.h>

namespace {

using ember::Kuler;
using ember::rss::Channel;
using ember::rss::Item;

std::shared_ptr<Channel> theme(const std::string& description) {
  auto channel = std::make_shared<Channel>();
  auto item = std::make_shared<Item>();
  item->value("description") = description;
  channel->items.push_back(item);
  return channel;
}

const uint32_t builtIn[5] = {0xFFBF2A2A, 0xFFF2F2F2, 0xFF92282C, 0xFF262626, 0xFF5F1F20};

TEST(Kuler, BuiltInPaletteUntilTheThemeArrives) {
  Kuler kuler;
  EXPECT_EQ(kuler.received(), 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(kuler.colour(i), builtIn[i]);
  EXPECT_EQ(kuler.colour(7), kuler.colour(2));
}

TEST(Kuler, ReadsColoursAfterTheLastColon) {
  struct Case {
    std::string feedId;
    std::string description;
    int received;
    uint32_t colours[5];
  };
  const Case cases[] = {
      {"kuler", "Theme: Quiet room\nHex: 102030, A0B0C0, 0a0b0c, FFFFFF, 000001", 1,
       {0xFF102030, 0xFFA0B0C0, 0xFF0A0B0C, 0xFFFFFFFF, 0xFF000001}},
      // Another feed leaves everything alone.
      {"main_0", "Hex: 102030, A0B0C0, 0A0B0C, FFFFFF, 000001", 0,
       {builtIn[0], builtIn[1], builtIn[2], builtIn[3], builtIn[4]}},
      // No colon: received, but the colours stay.
      {"kuler", "no colours here", 1, {builtIn[0], builtIn[1], builtIn[2], builtIn[3], builtIn[4]}},
      // The character after the colon is always skipped, digit or not.
      {"kuler", "Hex:123456, 654321", 1, {0xFF023456, 0xFF054321, builtIn[2], builtIn[3], builtIn[4]}},
      // Line feeds and tabs after the colon are passed over first.
      {"kuler", "Hex:\n\t ABCDEF", 1, {0xFFABCDEF, builtIn[1], builtIn[2], builtIn[3], builtIn[4]}},
      // A short list changes only the first colours; junk reads as 0.
      {"kuler", "Hex: 112233, zz", 1, {0xFF112233, 0xFF000000, builtIn[2], builtIn[3], builtIn[4]}},
      // Nothing after the colon but line feeds.
      {"kuler", "Hex:\n\n", 1, {builtIn[0], builtIn[1], builtIn[2], builtIn[3], builtIn[4]}},
  };
  for (const Case& c : cases) {
    Kuler kuler;
    kuler.onChannel(c.feedId, theme(c.description));
    EXPECT_EQ(kuler.received(), c.received) << c.description;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(kuler.colour(i), c.colours[i]) << c.description << " " << i;
  }
}

TEST(Kuler, ChannelWithoutItemsOnlySetsReceived) {
  Kuler kuler;
  kuler.onChannel("kuler", std::make_shared<Channel>());
  EXPECT_EQ(kuler.received(), 1);
  EXPECT_EQ(kuler.colour(0), builtIn[0]);
}

}  // namespace
