#include "app/show_length.h"

#include <gtest/gtest.h>

#include "news/speech_state.h"
#include "support/temp_dir.h"
#include "timeline/part_manager.h"

namespace {

// 14 characters a second at first guess, 300 ms after each utterance.
TEST(ShowLength, SpokenPartsAreGuessedFromTheirWordsThenMeasured) {
  TempDir dir;
  dir.write("parts.xml", R"(<parts>
    <part><length>1000</length></part>
    <part><layer type="speech"><text>Fourteen chars</text></layer></part>
    <part><layer type="speech"><text>&lt;rate speed="-10"/&gt;Twenty-eight characters, so.</text></layer></part>
    <part><length>2000</length></part>
  </parts>)");
  PartManager parts({{"speech", std::make_shared<LayerBuilder<SpeechState>>()}});
  parts.load("parts.xml");
  ShowLengthEstimate estimate(parts);
  // 1000 + (1000 + 300) + (2000 * 3 + 300) + 2000: a third of the speed
  // takes three times as long.
  EXPECT_EQ(estimate.expectedMs(), 10600);
  EXPECT_FALSE(estimate.partPlaying(0, 500));
  EXPECT_TRUE(estimate.partPlaying(1, 1000));
  EXPECT_EQ(estimate.expectedMs(), 10600);
  // The first spoken part took twice its guess: so will the second.
  EXPECT_TRUE(estimate.partPlaying(2, 3600));
  EXPECT_EQ(estimate.expectedMs(), 3600 + 2 * 6300 + 2000);
  EXPECT_TRUE(estimate.partPlaying(3, 10000));
  EXPECT_EQ(estimate.expectedMs(), 12000);
}

}  // namespace
