/*
 * Checks randomInRange against fixed sequences for three seeds and against the shape of its
 * distribution. The draw state is passed by reference and moved on by each call.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "timeline/lcg_random.h"

TEST(RandomInRange, KnownSequencesForKnownSeeds) {
  struct Case {
    uint32_t seed;
    int a, b;
    std::vector<int> values;
  };
  // Worked out apart from this code, in single-precision arithmetic.
  const Case cases[] = {
      {1, 0, 5, {0, 0, 2, 0, 2, 1, 3, 1}},
      {21, 9, 2, {4, 8, 9, 9, 8, 5, 9, 5}},
      {12345, -3, 3, {0, 2, -1, 1, 1, -1, 1, 0}},
  };
  for (const Case& c : cases) {
    uint32_t state = c.seed;
    std::vector<int> values;
    // Each draw advances `state`, so a sequence depends on both the seed and the order of calls.
    // The case with 9 and 2 shows that the bounds may come in either order.
    for (size_t i = 0; i < c.values.size(); ++i) values.push_back(randomInRange(c.a, c.b, state));
    EXPECT_EQ(values, c.values) << c.seed;
  }
}

TEST(RandomInRange, BothBoundsComeHalfAsOftenAsAnInnerValue) {
  uint32_t state = 99;
  std::array<int, 4> counts{};
  const int draws = 300000;
  // With bounds 3 and 0 the draws fall in 0..3 and index `counts` directly; the expected shares
  // are 1/6, 1/3, 1/3 and 1/6, each within 1% of the draws (3000).
  for (int i = 0; i < draws; ++i) ++counts[static_cast<size_t>(randomInRange(3, 0, state))];
  EXPECT_NEAR(counts[0], draws / 6, draws / 100);
  EXPECT_NEAR(counts[1], draws / 3, draws / 100);
  EXPECT_NEAR(counts[2], draws / 3, draws / 100);
  EXPECT_NEAR(counts[3], draws / 6, draws / 100);
  // Equal bounds give that value.
  uint32_t same = 5;
  EXPECT_EQ(randomInRange(4, 4, same), 4);
}
