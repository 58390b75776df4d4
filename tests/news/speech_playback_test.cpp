// The voice's channel on utterances made by the test: what is played, and
// when each event is heard.
#include "news/speech_playback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>

namespace {

constexpr int inputRate = 22050;
constexpr int outputRate = 44100;

using Kind = PlayedSpeechEvent::Kind;

int notifications = 0;
void countNotification() { ++notifications; }

// `count` samples of a slow ramp with a silent tail of `silent` samples, and
// a viseme at sample 100 and at 1000.
std::shared_ptr<platform::SpeechOutput> utterance(size_t count, size_t silent, bool finish = true) {
  auto output = std::make_shared<platform::SpeechOutput>(inputRate);
  std::vector<int16_t> samples(count + silent, 0);
  for (size_t i = 0; i < count; ++i) samples[i] = static_cast<int16_t>(1000 + i % 2000);
  output->append(samples.data(), samples.size(),
                 {{platform::SpeechEvent::Kind::Viseme, 100, 7},
                  {platform::SpeechEvent::Kind::Word, 120, 1},
                  {platform::SpeechEvent::Kind::Viseme, 1000, 0}});
  if (finish) output->finish();
  return output;
}

std::vector<float> readFrames(SpeechPlayback& playback, size_t frames) {
  std::vector<float> out(frames * 2);
  EXPECT_EQ(playback.read(out.data(), frames), frames);
  return out;
}

TEST(SpeechPlayback, PlaysTheUtteranceWholeAtTheOutputRateAndTellsWhenItWasHeard) {
  SpeechPlayback playback(outputRate, 0.5f, &countNotification);
  notifications = 0;
  readFrames(playback, 100);  // the channel runs before anyone speaks
  auto first = utterance(4000, 1000);
  auto second = utterance(3000, 0);
  EXPECT_EQ(playback.queue(first), 1u);
  EXPECT_EQ(playback.queue(second), 2u);
  EXPECT_FALSE(playback.idle());

  const std::vector<float> out = readFrames(playback, 20000);
  // Every other output frame is an input sample, exactly (at the level).
  std::vector<float> input(5000);
  first->read(0, input.data(), input.size());
  for (size_t i = 0; i < 5000; ++i) ASSERT_FLOAT_EQ(out[4 * i], 0.5f * input[i]) << i;
  // The frames between are interpolated, and both channels carry the voice.
  EXPECT_NEAR(out[2 * 101], 0.25f * (input[50] + input[51]), 0.01f);
  EXPECT_EQ(out[2 * 101], out[2 * 101 + 1]);
  // The second follows at once, then silence.
  second->read(0, input.data(), 3000);
  EXPECT_FLOAT_EQ(out[2 * 10000], 0.5f * input[0]);
  EXPECT_FLOAT_EQ(out[2 * 15998], 0.5f * input[2999]);
  EXPECT_EQ(out[2 * 16010], 0.0f);
  EXPECT_TRUE(playback.idle());

  struct Heard {
    Kind kind;
    int viseme;
    uint64_t utterance;
    uint64_t frame;  // counted from the channel's first read
  };
  const Heard expected[] = {
      {Kind::Start, 0, 1, 100},     {Kind::Viseme, 7, 1, 300},   {Kind::Viseme, 0, 1, 2100},
      {Kind::End, 0, 1, 8100},      // after the last sound; the silence plays on
      {Kind::Start, 0, 2, 10100},   {Kind::Viseme, 7, 2, 10300}, {Kind::Viseme, 0, 2, 12100},
      {Kind::End, 0, 2, 16100},
  };
  const std::vector<PlayedSpeechEvent> events = playback.takeEvents();
  ASSERT_EQ(events.size(), std::size(expected));
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].kind, expected[i].kind) << i;
    EXPECT_EQ(events[i].viseme, expected[i].viseme) << i;
    EXPECT_EQ(events[i].utterance, expected[i].utterance) << i;
    EXPECT_NEAR(static_cast<double>(events[i].frame), static_cast<double>(expected[i].frame), 2) << i;
  }
  EXPECT_TRUE(playback.takeEvents().empty());
  EXPECT_EQ(notifications, 1);
}

// Offline, a read waits for the piece of the utterance it plays, not for
// the whole utterance, and plays exactly what the whole one would give.
TEST(SpeechPlayback, OfflineAReadWaitsForItsPieceOnlyAndPlaysWhatTheWholeWouldGive) {
  SpeechPlayback whole(outputRate, 1.0f, nullptr);
  whole.queue(utterance(20000, 0));
  whole.prepare(4000);
  const std::vector<float> expected = readFrames(whole, 4000);

  SpeechPlayback partial(outputRate, 1.0f, nullptr);
  auto growing = utterance(20000, 0, false);
  partial.queue(growing);
  auto prepared = std::async(std::launch::async, [&] { partial.prepare(4000); });
  ASSERT_EQ(prepared.wait_for(std::chrono::seconds(20)), std::future_status::ready)
      << "the read waited for the whole utterance";
  EXPECT_EQ(readFrames(partial, 4000), expected);
  EXPECT_EQ(partial.takeEvents().size(), 3u);  // start and two mouth shapes
  growing->finish();
}

// Where what is synthesised so far ends in silence, the read cannot know
// yet whether the utterance ends there: it waits for more, or the end.
TEST(SpeechPlayback, OfflineAReadThatMayReachTheEndWaitsToKnowIt) {
  SpeechPlayback playback(outputRate, 1.0f, nullptr);
  auto growing = utterance(6000, 4000, false);
  playback.queue(growing);
  // 14000 frames reach input sample 7000: in the silence, with all the
  // samples they need already there.
  auto prepared = std::async(std::launch::async, [&] { playback.prepare(14000); });
  EXPECT_EQ(prepared.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
  growing->finish();
  ASSERT_EQ(prepared.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  readFrames(playback, 14000);
  const std::vector<PlayedSpeechEvent> events = playback.takeEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().kind, Kind::End);
  EXPECT_NEAR(static_cast<double>(events.back().frame), 12000, 2);
}

TEST(SpeechPlayback, LiveItWaitsForAStartAndPicksUpWhereTheSynthesisWas) {
  SpeechPlayback playback(outputRate, 1.0f, nullptr);
  auto output = std::make_shared<platform::SpeechOutput>(inputRate);
  playback.queue(output);
  std::vector<int16_t> piece(inputRate / 10, 500);
  output->append(piece.data(), piece.size(), {});
  // A tenth of a second is not enough to start on.
  std::vector<float> out = readFrames(playback, 4410);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
  EXPECT_TRUE(playback.takeEvents().empty());

  for (int i = 0; i < 2; ++i) output->append(piece.data(), piece.size(), {});
  // Three tenths: it starts, plays what there is and falls silent, then
  // goes on with the rest once it comes, not a sample lost.
  out = readFrames(playback, 20000);
  const auto played = std::count_if(out.begin(), out.end(), [](float v) { return v != 0.0f; });
  EXPECT_NEAR(played / 2, 3 * 4410, 8);
  output->append(piece.data(), piece.size(), {});
  output->finish();
  out = readFrames(playback, 20000);
  const auto rest = std::count_if(out.begin(), out.end(), [](float v) { return v != 0.0f; });
  EXPECT_NEAR(played / 2 + rest / 2, 4 * 4410, 8);
  EXPECT_TRUE(playback.idle());
}

TEST(SpeechPlayback, TheMusicMakesRoomWhileTheVoiceIsOnAndForAMomentAfter) {
  SpeechPlayback playback(outputRate, 1.0f, nullptr);
  EXPECT_FALSE(playback.ducksOthers());
  playback.queue(utterance(2000, 0));
  EXPECT_TRUE(playback.ducksOthers());
  readFrames(playback, 4000 + outputRate);  // the utterance and a second
  EXPECT_TRUE(playback.idle());
  EXPECT_TRUE(playback.ducksOthers());
  readFrames(playback, outputRate / 4);
  EXPECT_FALSE(playback.ducksOthers());
}

}  // namespace
