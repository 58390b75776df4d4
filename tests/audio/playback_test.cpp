// Playback through the real SDL2 audio path: SDL's "disk" driver writes
// what the device callback pulls into a file, which must hold exactly the
// samples of an offline pull.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "audio/audio.h"
#include "platform/clock.h"
#include "platform/show_clock.h"
#include "sound_files.h"
#include "support/temp_dir.h"

namespace {

using ember::audio::SoundSystem;

// Half a second whose first sample is not zero, so that its start can be
// found in the device's output after the silence before it.
std::vector<float> signal() {
  std::vector<float> samples = testsound::sine(440, 0.3, testsound::rate / 2);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] += 0.2f * static_cast<float>(std::cos(0.01 * static_cast<double>(i)));
  return samples;
}

std::vector<float> readFloats(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  return samples;
}

class PlaybackTest : public ::testing::Test {
 protected:
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }
  platform::ShowClock clock = platform::ShowClock::virtualAt();
  TempDir dir;
};

TEST_F(PlaybackTest, TheDeviceCallbackPlaysTheSamplesOfTheOfflinePull) {
  const std::vector<float> samples = signal();
  testsound::write(dir.path() / "data/audio/signal.wav", samples);
  const std::filesystem::path recording = dir.path() / "device.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
  {
    SoundSystem device(SoundSystem::Playback::Device, clock);
    ASSERT_FALSE(device.offline());
    ember::audio::Channel channel = device.playSound(*device.sound("signal.wav"));
    ASSERT_TRUE(channel);
    // The disk driver plays in real time: half a second, and more on a busy
    // machine.
    const uint32_t deadline = platform::realTickCount() + 30000;
    while (channel.isPlaying() && platform::realTickCount() < deadline) platform::sleepMs(20);
    EXPECT_FALSE(channel.isPlaying());
    platform::sleepMs(100);
  }

  const std::vector<float> played = readFloats(recording);
  auto start = std::find_if(played.begin(), played.end(), [](float v) { return v != 0.0f; });
  ASSERT_GE(played.end() - start, static_cast<std::ptrdiff_t>(samples.size()));

  SoundSystem offline(SoundSystem::Playback::Offline, clock);
  offline.playSound(*offline.sound("signal.wav"));
  std::vector<float> pulled(samples.size());
  offline.pull(pulled.data(), static_cast<int>(samples.size() / 2));
  EXPECT_TRUE(std::equal(pulled.begin(), pulled.end(), start));
  EXPECT_EQ(pulled, samples);
  // Silence after the end.
  EXPECT_TRUE(std::all_of(start + static_cast<std::ptrdiff_t>(samples.size()), played.end(),
                          [](float v) { return v == 0.0f; }));
}

TEST_F(PlaybackTest, WithoutASoundDeviceTheShowPlaysOnSilentlyInStepWithTheClock) {
  testsound::write(dir.path() / "data/audio/signal.wav", signal());
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  testing::internal::CaptureStderr();
  SoundSystem system(SoundSystem::Playback::Device, clock);
  const std::string diagnostics = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(system.offline());
  EXPECT_EQ(std::count(diagnostics.begin(), diagnostics.end(), '\n'), 1) << diagnostics;
  EXPECT_NE(diagnostics.find("No sound device"), std::string::npos) << diagnostics;

  ember::audio::Channel channel = system.playSound(*system.sound("signal.wav"));
  int frames = 0;
  clock.advance(400);
  system.renderDue([&](const float*, int count) { frames += count; });
  EXPECT_EQ(frames, 400 * testsound::rate / 1000);
  EXPECT_TRUE(channel.isPlaying());
  clock.advance(200);
  system.renderDue();
  EXPECT_FALSE(channel.isPlaying());
}

}  // namespace
