// The voice through the real synthesiser and the real mixer, pulled
// offline in 20 ms frames of a virtual clock, as a headless show plays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>

#include "audio/sound_system.h"
#include "news/speech_system.h"
#include "platform/audio_output.h"
#include "platform/platform.h"
#include "platform/show_clock.h"
#include "serializer/exception.h"
#include "support/temp_dir.h"
#include "support/voice_measures.h"

namespace {

constexpr int frameMs = 20;
constexpr int rate = platform::audioSampleRate;
constexpr size_t blockFrames = rate * frameMs / 1000;  // 882

// What the show heard: the mixer's output (left channel), the frames in
// which the utterance was heard to start and to end, and the voice's state
// after every frame.
struct Heard {
  std::vector<float> samples;
  std::optional<std::pair<size_t, size_t>> spoken;  // frames
  std::vector<int> viseme;         // per frame
  std::vector<int> runningState;   // per frame
};

class SpeechTest : public ::testing::Test {
 protected:
  SpeechTest() {
    dir.write("voices.xml", R"(<voices>
      <voice speaker="anchor"><name>en-gb-x-rp</name><variant>m4</variant></voice>
      <voice speaker="commentator"><name>en-us</name><variant>rob</variant></voice>
      <voice speaker=""><name>en</name></voice></voices>)");
    platform::initialise(true);  // the notification needs the event queue
  }
  ~SpeechTest() override { platform::shutdown(); }

  // Says `text` and plays frames until the voice reports done and a second
  // more has passed.
  Heard say(SpeechSystem& speech, const std::string& speaker, const std::wstring& text) {
    const uint64_t origin = speech.framesHeard();
    speech.speak(speaker, text);
    speech.refreshStatus();
    Heard heard;
    int after = 0;
    for (int frame = 0; frame < 3000 && after < 1000 / frameMs; ++frame) {
      clock.advance(frameMs);
      sound.renderDue([&](const float* samples, int frames) {
        for (int i = 0; i < frames; ++i) heard.samples.push_back(samples[2 * i]);
      });
      speech.processEvents();
      speech.hearAt(speech.framesHeard());  // offline: heard as rendered
      speech.refreshStatus();
      for (const SpeechSystem::Heard& utterance : speech.takeHeard())
        heard.spoken = {(utterance.startFrame - origin) / blockFrames,
                        (utterance.endFrame - origin) / blockFrames};
      heard.viseme.push_back(speech.viseme);
      heard.runningState.push_back(speech.status().runningState);
      if (speech.status().runningState == SpeechSystem::runningDone) ++after;
    }
    return heard;
  }

  platform::ShowClock clock = platform::ShowClock::virtualAt();
  TempDir dir;
  ember::audio::SoundSystem sound{ember::audio::SoundSystem::Playback::Offline, clock};
};

// The frames whose 20 ms of output are loud.
std::vector<bool> loudFrames(const std::vector<float>& samples) {
  std::vector<bool> loud;
  for (size_t at = 0; at + blockFrames <= samples.size(); at += blockFrames)
    loud.push_back(rms(&samples[at], blockFrames) > 0.02);
  return loud;
}

// The frames that hold any sound at all.
std::vector<bool> soundingFrames(const std::vector<float>& samples) {
  std::vector<bool> sounding;
  for (size_t at = 0; at + blockFrames <= samples.size(); at += blockFrames)
    sounding.push_back(std::any_of(samples.begin() + static_cast<std::ptrdiff_t>(at),
                                   samples.begin() + static_cast<std::ptrdiff_t>(at + blockFrames),
                                   [](float v) { return v != 0.0f; }));
  return sounding;
}

size_t firstTrue(const std::vector<bool>& flags) {
  return static_cast<size_t>(std::find(flags.begin(), flags.end(), true) - flags.begin());
}

size_t lastTrue(const std::vector<bool>& flags) {
  const auto last = std::find(flags.rbegin(), flags.rend(), true);
  return static_cast<size_t>(flags.rend() - last) - 1;
}

TEST_F(SpeechTest, TheMouthAndTheStatusFollowWhatIsHeard) {
  SpeechSystem speech(sound, "voices.xml");
  EXPECT_EQ(speech.status().runningState, 0);
  const Heard heard = say(speech, "anchor", L"Good evening, and welcome to the news.");
  const std::vector<bool> loud = loudFrames(heard.samples);
  ASSERT_GT(std::count(loud.begin(), loud.end(), true), 30);  // over half a second of voice

  // Speaking from the frame of the utterance's first sample to the frame of
  // its last.
  const std::vector<bool> sounding = soundingFrames(heard.samples);
  const size_t soundFrom = firstTrue(sounding), soundTo = lastTrue(sounding);
  ASSERT_TRUE(heard.spoken);  // heard to its end
  const auto [speakFrom, speakTo] = *heard.spoken;
  EXPECT_LE(speakFrom, soundFrom);
  EXPECT_GE(speakFrom + 2, soundFrom);
  EXPECT_GE(speakTo + 1, soundTo);
  EXPECT_LE(speakTo, soundTo + 2);

  // Done only once everything was heard.
  const auto done = std::find(heard.runningState.begin(), heard.runningState.end(),
                              SpeechSystem::runningDone);
  ASSERT_NE(done, heard.runningState.end());
  EXPECT_GE(static_cast<size_t>(done - heard.runningState.begin()), soundTo);
  EXPECT_TRUE(std::all_of(heard.runningState.begin(), done,
                          [](int state) { return state == SpeechSystem::runningSpeaking; }));

  // The mouth is open where the voice is loud, within one frame.
  size_t agree = 0, loudCount = 0;
  for (size_t f = 1; f + 1 < loud.size() && f < heard.viseme.size() - 1; ++f) {
    if (!loud[f]) continue;
    ++loudCount;
    if (heard.viseme[f - 1] != 0 || heard.viseme[f] != 0 || heard.viseme[f + 1] != 0) ++agree;
  }
  EXPECT_GT(agree, loudCount * 9 / 10);
  // ...and shut once the voice is silent again.
  EXPECT_EQ(heard.viseme.back(), 0);
}

TEST_F(SpeechTest, AnEmptyTextStartsAndEnds) {
  SpeechSystem speech(sound, "voices.xml");
  const Heard heard = say(speech, "anchor", L"");
  EXPECT_EQ(heard.runningState.front(), SpeechSystem::runningDone);
  EXPECT_TRUE(std::all_of(heard.samples.begin(), heard.samples.end(),
                          [](float v) { return v == 0.0f; }));
}

TEST_F(SpeechTest, TheTwoSpeakersSoundLikeTwoPeopleAndMarkupShapesTheVoice) {
  SpeechSystem speech(sound, "voices.xml");
  const std::wstring line = L"The council met today to discuss the new bridge over the river.";
  const Heard anchor = say(speech, "anchor", line);
  const Heard commentator = say(speech, "commentator", line);
  const double anchorHz = medianPitchHz(anchor.samples, rate);
  const double commentatorHz = medianPitchHz(commentator.samples, rate);
  EXPECT_GT(commentatorHz, anchorHz * 1.08) << anchorHz << " " << commentatorHz;
  // As the show has them speak, each with the pitch it gives them, they are
  // far apart.
  const Heard anchorOnAir = say(speech, "anchor", L"<pitch middle=\"-9\"/>" + line);
  const Heard commentatorOnAir = say(speech, "commentator", L"<pitch middle=\"15\"/>" + line);
  EXPECT_GT(medianPitchHz(commentatorOnAir.samples, rate),
            medianPitchHz(anchorOnAir.samples, rate) * 1.5);

  // Slower and higher with the show's markup.
  const Heard marked = say(speech, "anchor",
                           L"<rate speed=\"-5\"/><pitch middle=\"10\">" + line + L"</pitch>");
  const auto voiced = [](const Heard& heard) {
    const std::vector<bool> loud = loudFrames(heard.samples);
    return std::count(loud.begin(), loud.end(), true);
  };
  EXPECT_GT(voiced(marked), voiced(anchor) * 5 / 4);
  EXPECT_GT(medianPitchHz(marked.samples, rate), anchorHz * 1.15);
}

TEST_F(SpeechTest, WithoutVoiceDataThereIsNoSpeechSystem) {
  try {
    SpeechSystem speech(sound, "voices.xml", (dir.path() / "no-voice-data").string());
    FAIL() << "a speech system without voice data";
  } catch (const ember::Exception& error) {
    EXPECT_STREQ(error.what(), "Speech Exception : Could not create Speech interface.");
  }
}

}  // namespace
