/*
 * Checks a channel's spectrum after offline rendering: each sine lands in its band at its
 * amplitude, a bass reading stays steady from one show frame to the next, silence and ended
 * channels read zero, full scale is clamped to one, volume scales output and spectrum alike, and
 * reading the spectrum allocates nothing. The replacement operator new below feeds the allocation
 * counter used by the last test. Each check writes a WAV into the fixture's temporary directory,
 * plays it on an offline SoundSystem driven by a virtual clock, pulls frames to render, and only
 * then reads the spectrum.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "audio/audio.h"
#include "platform/show_clock.h"
#include "sound_files.h"
#include "support/temp_dir.h"

// Counts the C++ allocations of this test program, to show that reading a
// spectrum makes none.
namespace {
// Only the replacement operator new below increments this counter, so a test can compare two loads
// of it around the code it watches.
std::atomic<long> allocations{0};
}  // namespace

// All kept out of line, so that the compiler pairs none of them with the
// malloc and free inside.
__attribute__((noinline)) void* operator new(size_t size) {
  ++allocations;
  // A zero-byte request still mallocs one byte, so each new returns a distinct non-null pointer as
  // the language requires.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  // A replacement new must throw rather than return null when memory runs out.
  throw std::bad_alloc();
}
// Both deletes free with std::free because every block came from the malloc in new; the sized form
// ignores its size.
__attribute__((noinline)) void operator delete(void* memory) noexcept { std::free(memory); }
__attribute__((noinline)) void operator delete(void* memory, size_t) noexcept {
  std::free(memory);
}

namespace {

using ember::audio::SoundSystem;
using Spectrum = std::array<float, ember::audio::SpectrumAnalyser::bands>;

// Each playAndRead builds its own SoundSystem, so one call's channel never outlives or disturbs
// the next.
class SpectrumTest : public ::testing::Test {
 protected:
  // Plays `samples` (stereo) at `volume`, renders `frames` frames and
  // returns the channel's spectrum; `output` receives the rendered frames.
  Spectrum playAndRead(const std::vector<float>& samples, float volume = 1.0f,
                       std::vector<float>* output = nullptr, int frames = 8192) {
    // Every call overwrites tone.wav; the sound is then asked for by its bare name.
    testsound::write(dir.path() / "data/audio/tone.wav", samples);
    SoundSystem system(SoundSystem::Playback::Offline, clock);
    auto fx = system.sound("tone.wav");
    ember::audio::Channel channel = system.playSound(*fx);
    EXPECT_TRUE(channel);
    // A volume of exactly 1 is left alone, so the default path never calls setVolume.
    if (volume != 1.0f) channel.setVolume(volume);
    // Interleaved stereo: two floats per frame, so the default 8192 frames take 16384 floats,
    // about 0.19 s at 44100 Hz.
    std::vector<float> rendered(static_cast<size_t>(frames) * 2);
    system.pull(rendered.data(), frames);
    if (output) *output = rendered;
    // Zero-initialised, so any band getSpectrum leaves unwritten reads as zero.
    Spectrum values{};
    channel.getSpectrum(values.data());
    return values;
  }

  platform::ShowClock clock = platform::ShowClock::virtualAt();
  TempDir dir;
};

struct ToneCase {
  double hz;
  int band;
};

// With bands 344.5 Hz wide, the band is the frequency divided by 344.5, rounded down: 440 gives
// 1.28, band 1; 5000 gives 14.5, band 14; 15000 gives 43.5, band 43.
TEST_F(SpectrumTest, APureToneLandsInItsBandWithItsAmplitude) {
  // Bands are 44100 / 2 / 64 = 344.5 Hz wide.
  for (ToneCase tone : {ToneCase{60, 0}, ToneCase{440, 1}, ToneCase{850, 2},
                        ToneCase{5000, 14}, ToneCase{15000, 43}}) {
    SCOPED_TRACE(tone.hz);
    Spectrum values = playAndRead(testsound::sine(tone.hz, 0.5, testsound::rate));
    EXPECT_NEAR(values[tone.band], 0.5f, 0.01f);
    for (int band = 0; band < static_cast<int>(values.size()); ++band) {
      if (band != tone.band) {
        EXPECT_LT(values[band], 0.005f) << "band " << band;
      }
    }
  }
}

TEST_F(SpectrumTest, ABassToneReadsSteadyFrameAfterFrame) {
  // Whatever phase of the 45 Hz wave each frame of a 30 fps show lands on.
  testsound::write(dir.path() / "data/audio/bass.wav", testsound::sine(45, 0.4, testsound::rate));
  SoundSystem system(SoundSystem::Playback::Offline, clock);
  ember::audio::Channel channel = system.playSound(*system.sound("bass.wav"));
  std::vector<float> frame(1470 * 2);
  // A 45 Hz wave repeats every 980 frames, and 1470 is one and a half periods, so successive reads
  // start half a period apart.
  system.pull(frame.data(), 1470);
  Spectrum values{};
  for (int i = 0; i < 20; ++i) {
    system.pull(frame.data(), 1470);
    channel.getSpectrum(values.data());
    EXPECT_NEAR(values[0], 0.4f, 0.01f) << "frame " << i;
  }
}

TEST_F(SpectrumTest, SilenceAndAStoppedChannelGiveZeros) {
  Spectrum silent = playAndRead(std::vector<float>(testsound::rate * 2, 0.0f));
  EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](float v) { return v == 0.0f; }));

  // The tone is 0.1 s long; 0.2 s are rendered, so the channel has ended.
  Spectrum ended = playAndRead(testsound::sine(440, 0.5, testsound::rate / 10));
  EXPECT_TRUE(std::all_of(ended.begin(), ended.end(), [](float v) { return v == 0.0f; }));
}

TEST_F(SpectrumTest, FullScaleStaysWithinOne) {
  std::vector<float> square(testsound::rate * 2);
  // i / 2 is the frame index, so both channels switch together every 100 frames: a 220.5 Hz square
  // at full scale, whose fundamental (4/π, about 1.27) exceeds one.
  for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 2) % 200 < 100 ? 1.0f : -1.0f;
  Spectrum values = playAndRead(square);
  for (float value : values) {
    EXPECT_GE(value, 0.0f);
    EXPECT_LE(value, 1.0f);
  }
  EXPECT_EQ(values[0], 1.0f);  // 220.5 Hz at full scale is clamped
}

TEST_F(SpectrumTest, VolumeOneHalfHalvesTheOutputAndTheSpectrum) {
  const std::vector<float> tone = testsound::sine(440, 0.8, testsound::rate);
  std::vector<float> full, half;
  Spectrum fullValues = playAndRead(tone, 1.0f, &full);
  Spectrum halfValues = playAndRead(tone, 0.5f, &half);
  // ASSERT stops at the first rendered sample that is not exactly half, and streams its index.
  for (size_t i = 0; i < full.size(); ++i) ASSERT_FLOAT_EQ(half[i], full[i] * 0.5f) << i;
  // The full-volume peak matching the tone's 0.8 shows the output was not scaled elsewhere.
  EXPECT_FLOAT_EQ(*std::max_element(full.begin(), full.end()), 0.8f);
  EXPECT_NEAR(halfValues[1], fullValues[1] * 0.5f, 1e-4f);
}

TEST_F(SpectrumTest, ReadingTheSpectrumAllocatesNothing) {
  testsound::write(dir.path() / "data/audio/tone.wav", testsound::sine(440, 0.5, testsound::rate));
  SoundSystem system(SoundSystem::Playback::Offline, clock);
  ember::audio::Channel channel = system.playSound(*system.sound("tone.wav"));
  std::vector<float> rendered(4096 * 2);
  system.pull(rendered.data(), 4096);
  Spectrum values{};
  // Taken after rendering and after values exists, so only the ten reads fall between the two
  // loads.
  const long before = allocations.load();
  for (int i = 0; i < 10; ++i) channel.getSpectrum(values.data());
  EXPECT_EQ(allocations.load(), before);
  // Guards against reads that allocate nothing because they do nothing: 440 Hz at 0.5 must show in
  // band 1.
  EXPECT_GT(values[1], 0.4f);
}

}  // namespace
