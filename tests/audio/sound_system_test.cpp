/*
 * Exercises SoundSystem in offline playback, where the test pulls interleaved stereo frames itself
 * instead of a device callback doing so. Test files are written into the temporary data/audio
 * folder, looked up by name through sound(), started with playSound() and heard through render().
 * The tests check caching by name, silence on missing or broken input, streaming, the channel
 * limit, clamping of sums and volumes, conversion to stereo at 44100, rendering in step with the
 * virtual show clock, lifetime past the system, ducking under a voice source and volume glides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

#include "audio/audio.h"
#include "platform/show_clock.h"
#include "serializer/exception.h"
#include "sound_files.h"
#include "support/temp_dir.h"

namespace {

using ember::audio::SoundSystem;

class SoundSystemTest : public ::testing::Test {
 protected:
  // Pulls `frames` stereo frames from the fixture's system and returns them as 2 × frames
  // interleaved floats.
  std::vector<float> render(int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    system.pull(out.data(), frames);
    return out;
  }

  platform::ShowClock clock = platform::ShowClock::virtualAt();
  TempDir dir;
  // Built after clock, which it needs, because members are initialised in declaration order.
  SoundSystem system{SoundSystem::Playback::Offline, clock};
};

// Deterministic noise in [-0.5, 0.5], different in the two channels.
std::vector<float> noise(int frames) {
  // Two floats a frame, so left and right each get their own values from the same sequence.
  std::vector<float> samples(static_cast<size_t>(frames) * 2);
  uint32_t seed = 7;
  for (float& sample : samples) {
    // A fixed seed with a linear congruential step makes every run, and every call, produce the
    // same noise.
    seed = seed * 22695477u + 1u;
    // Fifteen bits from the upper half of the state fill 0 to 32767. Dividing by 32767 gives 0 to
    // 1, and subtracting 0.5 gives the [-0.5, 0.5] range.
    sample = static_cast<float>((seed >> 16) & 0x7FFF) / 32767.0f - 0.5f;
  }
  return samples;
}

TEST_F(SoundSystemTest, OneSoundFxPerNameAndNoneForAnEmptyName) {
  testsound::write(dir.path() / "data/audio/a.wav", testsound::sine(440, 0.5, 100));
  auto first = system.sound("a.wav");
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->sound);
  // A freshly looked-up sound is loaded but not yet playing and has no spectrum buffer.
  EXPECT_FALSE(first->channel);
  EXPECT_FALSE(first->spectrum);
  // The second lookup returns the cached SoundFx rather than loading again.
  EXPECT_EQ(system.sound("a.wav"), first);
  EXPECT_NE(system.sound("A.wav"), first);  // names compare bytewise
  // An empty name gives a null pointer, unlike a missing file, which still gets a SoundFx.
  EXPECT_FALSE(system.sound(""));
}

TEST_F(SoundSystemTest, AMissingOrBrokenFileIsSilent) {
  // A file with an Ogg-like start but no valid content, so opening it as a sound fails.
  dir.write("data/audio/broken.ogg", "OggS but not really a sound file");
  for (const char* name : {"missing.ogg", "broken.ogg"}) {
    SCOPED_TRACE(name);
    auto fx = system.sound(name);
    ASSERT_TRUE(fx);
    // The SoundFx exists but has no sound, and playing it gives an empty Channel.
    EXPECT_FALSE(fx->sound);
    EXPECT_FALSE(system.playSound(*fx));
    // A failed load is cached as well, so a second lookup does not try the file again.
    EXPECT_EQ(system.sound(name), fx);
  }
  std::vector<float> out = render(2048);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
}

TEST_F(SoundSystemTest, NonFiniteSamplesOfABrokenFilePlayAsSilence) {
  std::vector<float> samples = testsound::sine(440, 0.5, 4096);
  // Every seventh sample is replaced: odd indices get NaN and even ones infinity. The bad values
  // therefore land in both channels.
  for (size_t i = 0; i < samples.size(); i += 7)
    samples[i] = i % 2 ? std::numeric_limits<float>::quiet_NaN()
                       : std::numeric_limits<float>::infinity();
  testsound::write(dir.path() / "data/audio/broken.wav", samples);
  auto fx = system.sound("broken.wav");
  ASSERT_TRUE(system.playSound(*fx));
  std::vector<float> out = render(4096);
  // The test needs only that no non-finite value reaches the mix, whatever replaces it.
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return std::isfinite(v); }));
}

TEST_F(SoundSystemTest, AStreamPlaysEverySampleOnceThenFreesItsChannel) {
  // Five seconds: the stream's ring is refilled many times over.
  const int frames = 5 * testsound::rate;
  const std::vector<float> samples = noise(frames);
  testsound::write(dir.path() / "data/audio/noise.wav", samples);
  auto fx = system.sound("noise.wav");
  ember::audio::Channel channel = system.playSound(*fx);
  ASSERT_TRUE(channel);

  // Odd piece sizes, so that no boundary lines up with the ring's.
  std::vector<float> played;
  // Pieces of 777 frames continue until at least 4000 floats past the end have been pulled, so the
  // tail after the stream can be checked.
  while (played.size() < samples.size() + 4000) {
    std::vector<float> piece = render(777);
    played.insert(played.end(), piece.begin(), piece.end());
  }
  // Sample-exact comparison: each sample appears once, in order, with no repeats or gaps at refill
  // boundaries.
  for (size_t i = 0; i < samples.size(); ++i) ASSERT_EQ(played[i], samples[i]) << i;
  // Once the stream ends the channel adds nothing, and the channel is freed.
  for (size_t i = samples.size(); i < played.size(); ++i) ASSERT_EQ(played[i], 0.0f) << i;
  EXPECT_FALSE(channel.isPlaying());
}

TEST_F(SoundSystemTest, PlayingAStreamAgainRestartsItOnANewChannel) {
  const std::vector<float> samples = noise(testsound::rate);
  testsound::write(dir.path() / "data/audio/noise.wav", samples);
  auto fx = system.sound("noise.wav");
  ember::audio::Channel first = system.playSound(*fx);
  render(1000);
  // Playing a SoundFx that is already playing stops the old channel and starts from the beginning.
  ember::audio::Channel second = system.playSound(*fx);
  EXPECT_FALSE(first.isPlaying());
  // setVolume on a channel that no longer plays returns false.
  EXPECT_FALSE(first.setVolume(0.5f));
  EXPECT_TRUE(second.isPlaying());
  // From the start again, alone.
  std::vector<float> out = render(1000);
  // The first 1000 frames (2000 floats) match the file's start, so nothing of the first playback
  // is left in the mix.
  EXPECT_TRUE(std::equal(out.begin(), out.end(), samples.begin()));
}

TEST_F(SoundSystemTest, DifferentFilesMixOnTheirOwnChannelsAndTheSumIsClamped) {
  // Each vector holds 4096 floats, so each file is 2048 stereo frames of one constant level.
  testsound::write(dir.path() / "data/audio/a.wav", std::vector<float>(4096, 0.25f));
  testsound::write(dir.path() / "data/audio/b.wav", std::vector<float>(4096, 0.5f));
  testsound::write(dir.path() / "data/audio/c.wav", std::vector<float>(4096, 0.5f));
  ember::audio::Channel a = system.playSound(*system.sound("a.wav"));
  ember::audio::Channel b = system.playSound(*system.sound("b.wav"));
  EXPECT_NE(a.index(), b.index());
  // 0.25 + 0.5 = 0.75, within range, so the sum is not clamped.
  EXPECT_FLOAT_EQ(render(1)[0], 0.75f);
  system.playSound(*system.sound("c.wav"));
  // 0.25 + 0.5 + 0.5 = 1.25 is clamped to 1.0.
  EXPECT_FLOAT_EQ(render(1)[0], 1.0f);
}

TEST_F(SoundSystemTest, AHundredChannelsAndNoMore) {
  // Runs channelCount + 1 times, each with its own file, so the last play finds every channel
  // taken.
  for (int i = 0; i <= SoundSystem::channelCount; ++i) {
    std::string name = std::to_string(i);
    name += ".wav";
    testsound::write(dir.path() / "data/audio" / name, std::vector<float>(2000, 0.001f));
    ember::audio::Channel channel = system.playSound(*system.sound(name));
    // Every play before the limit gets a channel, and the one past it gets an empty Channel.
    EXPECT_EQ(static_cast<bool>(channel), i < SoundSystem::channelCount) << i;
  }
}

TEST_F(SoundSystemTest, VolumesOutsideZeroToOneAreClamped) {
  testsound::write(dir.path() / "data/audio/a.wav", std::vector<float>(4096, 0.5f));
  auto fx = system.sound("a.wav");
  for (float volume : {2.0f, -1.0f, std::nanf("")}) {
    // Playing the same SoundFx again restarts it on a new channel, so only one copy is in the mix
    // each time.
    ember::audio::Channel channel = system.playSound(*fx);
    channel.setVolume(volume);
    // 2.0 is clamped to 1 and heard as the file's 0.5. Both -1 and NaN are expected to give
    // silence.
    const float expected = volume > 1.0f ? 0.5f : 0.0f;
    EXPECT_FLOAT_EQ(render(1)[0], expected) << volume;
  }
}

struct FormatCase {
  const char* name;
  int format;
  int channels;
  int sampleRate;
};

// Covers WAV float, mono FLAC at 22050, Vorbis at 48000 and four-channel 24-bit WAV at 32000. The
// test expects each to come out as stereo at 44100.
TEST_F(SoundSystemTest, ReadsCommonFormatsRatesAndChannelCountsAsStereoAt44100) {
  const FormatCase cases[] = {
      {"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 44100},
      {"mono.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 22050},
      {"music.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 48000},
      {"quad.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 4, 32000},
  };
  for (const FormatCase& format : cases) {
    SCOPED_TRACE(format.name);
    // One second of 440 Hz at amplitude 0.5.
    ASSERT_TRUE(testsound::write(dir.path() / "data/audio" / format.name,
                                 testsound::sine(440, 0.5, format.sampleRate, format.channels,
                                                 format.sampleRate),
                                 format.channels, format.sampleRate, format.format));
    ember::audio::Channel channel = system.playSound(*system.sound(format.name));
    ASSERT_TRUE(channel);
    std::vector<float> out = render(testsound::rate / 2);
    std::array<float, 64> values{};
    // 64 values are read after half a second has played. Bin 1 is expected near the sine's
    // amplitude of 0.5.
    channel.getSpectrum(values.data());
    EXPECT_NEAR(values[1], 0.5f, 0.05f);
    // Frame 1000, left and right: any channel count is expected to give the same signal on both
    // sides.
    EXPECT_NEAR(out[2 * 1000], out[2 * 1000 + 1], 1e-3f);  // both sides alike
    // The rest of the second, and not much more.
    render(testsound::rate / 2 - 100);
    EXPECT_TRUE(channel.isPlaying());
    // Now 44100 + 100 frames have been pulled, past the end, so the channel has stopped.
    render(200);
    EXPECT_FALSE(channel.isPlaying());
  }
}

TEST_F(SoundSystemTest, OfflinePullsFollowTheShowClock) {
  testsound::write(dir.path() / "data/audio/noise.wav", noise(3 * testsound::rate));
  // A second system on the same clock, so the fixture's system can make the reference pull.
  SoundSystem clocked(SoundSystem::Playback::Offline, clock);
  clocked.playSound(*clocked.sound("noise.wav"));
  std::vector<float> pulled;
  auto sink = [&](const float* samples, int frames) {
    pulled.insert(pulled.end(), samples, samples + frames * 2);
  };
  // Thirty frames of a 30 fps virtual clock (33 or 34 ms each) make one
  // second, to the sample.
  for (int frame = 1; frame <= 30; ++frame) {
    // Integer steps: frame 1 advances 33 ms, frame 2 33 ms, frame 3 34 ms (100 − 66). Over 30
    // frames they add up to exactly 1000 ms.
    clock.advance(frame * 1000 / 30 - (frame - 1) * 1000 / 30);
    clocked.renderDue(sink);
  }
  // 1000 ms at 44100 gives 44100 frames, 88200 floats, with none lost to the uneven steps.
  ASSERT_EQ(pulled.size(), size_t{testsound::rate} * 2);
  // The same samples as one pull of the same length.
  system.playSound(*system.sound("noise.wav"));
  // Pulling in clock-sized pieces gives the same samples as one 44100-frame pull.
  EXPECT_EQ(pulled, render(testsound::rate));

  // A long stall renders all of it: an offline render has no holes, so the
  // noise goes on exactly where it was.
  clock.advance(1500);
  pulled.clear();
  clocked.renderDue(sink);
  ASSERT_EQ(pulled.size(), size_t{testsound::rate} * 3);
  // The reference continues from where its last pull stopped, so both streams stay aligned across
  // the stall.
  EXPECT_EQ(pulled, render(testsound::rate * 3 / 2));
}

TEST_F(SoundSystemTest, ASoundOutlivingItsSystemIsSilent) {
  testsound::write(dir.path() / "data/audio/a.wav", std::vector<float>(4096, 0.5f));
  std::shared_ptr<ember::audio::SoundFx> kept;
  {
    SoundSystem local(SoundSystem::Playback::Offline, clock);
    kept = local.sound("a.wav");
    // The channel and the spectrum both refer to kept, so the SoundFx outlives the system.
    kept->channel = local.playSound(*kept);
    local.spectrum().setSource(kept);
  }
  // Destroying the system empties the sound and the channel of a SoundFx still held outside it.
  EXPECT_FALSE(kept->sound);
  EXPECT_FALSE(kept->channel);
}

}  // namespace

namespace {

// A voice that speaks a constant level while told to, and asks the others
// to make room meanwhile.
class ConstantVoice : public ember::audio::SoundSource {
 public:
  // Fills frames × 2 floats: 0.1 in both channels while speaking, silence otherwise.
  size_t read(float* out, size_t frames) override {
    std::fill_n(out, frames * 2, speaking ? 0.1f : 0.0f);
    return frames;
  }
  // Never drained, so the source stays in the system for the whole test.
  bool drained() const override { return false; }
  void feed() override {}
  void prepare(size_t) override {}
  // Asks the others to duck only while speaking, which the test switches on and off.
  bool ducksOthers() const override { return speaking; }
  bool speaking = false;
};

// The music's part of the mix (the voice's level taken off), by frame.
std::vector<float> musicLevels(const std::vector<float>& mix, float voice) {
  std::vector<float> levels;
  for (size_t i = 0; i < mix.size(); i += 2) levels.push_back(mix[i] - voice);
  return levels;
}

// The largest jump between neighbouring frames. A sudden change in gain shows up here as a click.
float largestStep(const std::vector<float>& levels) {
  float step = 0;
  for (size_t i = 1; i < levels.size(); ++i) step = std::max(step, std::abs(levels[i] - levels[i - 1]));
  return step;
}

}  // namespace

TEST_F(SoundSystemTest, AVoiceLowersTheMusicByEightDecibelsAndLetsItBackSmoothly) {
  // Four seconds of constant 0.5 stereo, longer than all the renders below together.
  testsound::write(dir.path() / "data/audio/music.wav",
                   std::vector<float>(static_cast<size_t>(testsound::rate) * 2 * 4, 0.5f));
  auto voice = std::make_shared<ConstantVoice>();
  system.addSource(voice);
  ember::audio::Channel music = system.playSound(*system.sound("music.wav"));
  // The voice is added and playing, but silent until speaking is set.
  system.play(*voice);
  EXPECT_FLOAT_EQ(render(4096)[0], 0.5f);
  float undipped[64];
  music.getSpectrum(undipped);

  voice->speaking = true;
  const std::vector<float> down = musicLevels(render(testsound::rate / 2), 0.1f);
  // −8 dB is 10^(−8/20) ≈ 0.398, so the music settles near 0.5 × 0.398 ≈ 0.199 after half a
  // second.
  EXPECT_NEAR(down.back(), 0.5f * 0.398f, 0.005f);  // -8 dB
  // Frame 8820, 0.2 s in, is already below 0.21, near the ducked level.
  EXPECT_LT(down[testsound::rate / 5], 0.5f * 0.42f);  // down within a fifth of a second
  EXPECT_LT(largestStep(down), 0.002f);               // a glide, not a click

  voice->speaking = false;
  const std::vector<float> up = musicLevels(render(testsound::rate * 2), 0.0f);
  // At 0.2 s after the voice stops the level is between 0.22 and 0.45. It is rising, but slower
  // than it fell.
  EXPECT_GT(up[testsound::rate / 5], 0.22f);  // on its way back, slower than it went
  EXPECT_LT(up[testsound::rate / 5], 0.45f);
  // Back to the undipped 0.5 within two seconds.
  EXPECT_NEAR(up.back(), 0.5f, 0.005f);
  EXPECT_LT(largestStep(up), 0.002f);

  // The music channel's spectrum is taken before the ducking.
  float spectrum[64];
  // Ducking again, so the spectrum read below is taken while the music is lowered.
  voice->speaking = true;
  render(testsound::rate / 2);
  music.getSpectrum(spectrum);
  EXPECT_GT(undipped[0], 0.1f);
  // The channel's spectrum is the same as before ducking, so it reflects the channel before the
  // voice's gain is applied.
  EXPECT_FLOAT_EQ(spectrum[0], undipped[0]);
}

TEST_F(SoundSystemTest, AVolumeChangeGlidesOverOneBlock) {
  testsound::write(dir.path() / "data/audio/a.wav", std::vector<float>(44100, 0.5f));
  ember::audio::Channel channel = system.playSound(*system.sound("a.wav"));
  // Plays 1000 frames at full volume first, so the change below starts from a level of 0.5.
  render(1000);
  channel.setVolume(0.0f);
  const std::vector<float> out = render(2048);
  // Frame 1 of the next pull is still above 0.45, so the change is not immediate.
  EXPECT_GT(out[2], 0.45f);           // not at once
  // By frame 1023 the level is zero, so the glide ends within the first 1024 frames of the pull.
  EXPECT_FLOAT_EQ(out[2 * 1023], 0.0f);  // silent at the end of the block
  // A glide from 0.5 to 0 spread evenly over 1023 frames would step by about 0.0005, under the
  // 0.001 limit.
  EXPECT_LT(largestStep(musicLevels(out, 0.0f)), 0.001f);
}
