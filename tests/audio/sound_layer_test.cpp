/*
 * Loads sound layers from a parts document through a PartManager and checks how each one reads its
 * values, plays its shared SoundFx through an offline SoundSystem, and points the system's
 * spectrum at that sound. The fixture writes a one-second 440 Hz tone at amplitude 0.5 and
 * registers the system in the ShowContext that the manager was built with. Each test then loads
 * one part and calls its layers' start and stop by hand, advancing the virtual show clock where
 * sound must be rendered. Spectrum values and source are read straight from the system, so a test
 * sees what a layer's start left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "audio/audio.h"
#include "platform/show_clock.h"
#include "serializer/serializer.h"
#include "sound_files.h"
#include "support/temp_dir.h"
#include "timeline/part_manager.h"

namespace {

using ember::audio::SoundSystem;

// Members are built in the order they are declared. So clock exists before the SoundSystem that
// takes it, and context exists before the PartManager that holds a pointer to it.
class SoundLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One second at 44100 frames and amplitude 0.5. The spectrum test expects 0.25 in bin 1 once
    // the layer's volume of 0.5 is applied.
    testsound::write(dir.path() / "data/audio/tone.wav", testsound::sine(440, 0.5, testsound::rate));
    // Registers the system before any load, because a layer looks its sound up through this
    // context while it is being read.
    context.set(&system);
  }

  // Loads one part holding the given layers; returns its sound layers.
  std::vector<SoundLayer*> load(const std::string& layers) {
    // Each call rewrites the same document, so a test gets only the layers it passes in.
    dir.write("data/parts.xml", "<parts><part>" + layers + "</part></parts>");
    manager.load("data/parts.xml");
    std::vector<SoundLayer*> found;
    // The part just loaded is taken as the root's last child.
    auto& part = static_cast<Layer&>(*manager.root().children().back());
    for (const auto& child : part.children()) {
      // A child of another type fails this expectation but is still pushed as a null pointer, so
      // the vector stays index-aligned with the document.
      EXPECT_NE(dynamic_cast<SoundLayer*>(child.get()), nullptr);
      found.push_back(dynamic_cast<SoundLayer*>(child.get()));
    }
    return found;
  }

  // Points into the sound that is the spectrum's current source. It is null when that sound asked
  // for no spectrum buffer.
  const float* spectrumValues() { return system.spectrum().values(); }
  const std::shared_ptr<ember::audio::SoundFx>& spectrumSource() {
    return system.spectrum().source();
  }

  platform::ShowClock clock = platform::ShowClock::virtualAt();
  TempDir dir;
  // Offline playback means nothing is heard unless a test calls pull or renderDue, so the output
  // is the same on every run.
  SoundSystem system{SoundSystem::Playback::Offline, clock};
  ShowContext context;
  // Maps the type attribute "sound" to a builder of SoundLayer; a layer of any other type would
  // find no builder here.
  PartManager manager{{{"sound", std::make_shared<LayerBuilder<SoundLayer>>()}}, &context};
};

TEST_F(SoundLayerTest, ReadsItsValuesInDocumentOrder) {
  auto layers = load(R"(
    <layer type="sound"><startTime>500</startTime><file>tone.wav</file><volume>0.5</volume>
      <spectrum>64</spectrum></layer>
    <layer type="sound"><spectrum>64</spectrum><file>other.wav</file></layer>
    <layer type="sound"><file>small.wav</file><spectrum>16</spectrum></layer>
    <layer type="sound"><volume>0.25</volume></layer>
    <layer type="sound"><file>huge.wav</file><spectrum>2000000000</spectrum></layer>
    <layer type="sound"><file>negative.wav</file><spectrum>-5</spectrum></layer>)");
  // All six layers are built, including those whose values are refused or missing.
  ASSERT_EQ(layers.size(), 6u);

  EXPECT_EQ(layers[0]->startTime, 500);
  // The layer holds the system's cached SoundFx for that name, the same pointer a direct lookup
  // returns.
  EXPECT_EQ(layers[0]->sound, system.sound("tone.wav"));
  EXPECT_FLOAT_EQ(layers[0]->volume, 0.5f);
  ASSERT_TRUE(layers[0]->sound->spectrum);
  EXPECT_EQ(layers[0]->sound->spectrumSize, 64);

  // `spectrum` before `file` asks for nothing.
  EXPECT_FALSE(layers[1]->sound->spectrum);
  // With no volume element the layer plays at full volume.
  EXPECT_FLOAT_EQ(layers[1]->volume, 1.0f);
  // Every read fills 64 values: a smaller request gets 64.
  EXPECT_EQ(layers[2]->sound->spectrumSize, 64);
  // A layer with no file gets no SoundFx at all, not an empty one.
  EXPECT_FALSE(layers[3]->sound);
  // A hostile size is bounded rather than allocated.
  EXPECT_EQ(layers[4]->sound->spectrumSize, 8192);
  // A negative size is treated like a small one and also gets 64.
  EXPECT_EQ(layers[5]->sound->spectrumSize, 64);
}

TEST_F(SoundLayerTest, StartPlaysAtItsVolumeAndPublishesTheSpectrum) {
  auto layers = load(R"(<layer type="sound"><file>tone.wav</file><volume>0.5</volume>
    <spectrum>64</spectrum></layer>)");
  SoundLayer& layer = *layers[0];
  // start both plays the sound and makes it the spectrum's source.
  layer.start(clock.now());
  ASSERT_TRUE(layer.sound->channel.isPlaying());
  EXPECT_EQ(spectrumSource(), layer.sound);
  ASSERT_EQ(spectrumValues(), layer.sound->spectrum.get());
  // Read at start, before anything has played: zeros.
  EXPECT_EQ(spectrumValues()[1], 0.0f);

  // One frame of the show clock later the music has moved the values, at
  // the layer's volume.
  clock.advance(100);
  // 100 ms of the virtual clock makes 4410 frames due at 44100, all rendered here before the
  // spectrum is read.
  system.renderDue();
  system.spectrum().read();
  // Bin 1 carries the tone: amplitude 0.5 times volume 0.5 gives 0.25.
  EXPECT_NEAR(spectrumValues()[1], 0.25f, 0.03f);
  // A pure tone leaves a high bin such as bin 10 near zero.
  EXPECT_LT(spectrumValues()[10], 0.01f);

  // The layer's end neither stops the sound nor clears the spectrum.
  layer.stop();
  EXPECT_TRUE(layer.sound->channel.isPlaying());
  EXPECT_EQ(spectrumSource(), layer.sound);
}

TEST_F(SoundLayerTest, TwoLayersShareOneSoundAndTheSecondStartKeepsItsChannel) {
  auto layers = load(R"(
    <layer type="sound"><file>tone.wav</file><spectrum>64</spectrum></layer>
    <layer type="sound"><file>tone.wav</file></layer>)");
  ASSERT_EQ(layers[0]->sound, layers[1]->sound);
  layers[0]->start(clock.now());
  ember::audio::Channel first = layers[0]->sound->channel;
  // Both layers hold one SoundFx, so the second start replays the same sound and replaces the
  // channel stored in it.
  layers[1]->start(clock.now());
  ember::audio::Channel second = layers[1]->sound->channel;
  // The first handle no longer plays, which shows a new channel was taken rather than a second one
  // added.
  EXPECT_FALSE(first.isPlaying());
  EXPECT_TRUE(second.isPlaying());
  // The buffer asked for by the first layer belongs to the shared sound.
  EXPECT_NE(spectrumValues(), nullptr);
}

TEST_F(SoundLayerTest, ALayerWithoutSpectrumClearsTheValuesAndAMissingFilePlaysNothing) {
  auto layers = load(R"(
    <layer type="sound"><file>tone.wav</file><spectrum>64</spectrum></layer>
    <layer type="sound"><file>missing.ogg</file></layer>
    <layer type="sound"></layer>)");
  layers[0]->start(clock.now());
  ASSERT_NE(spectrumValues(), nullptr);
  // Muting layer 0 leaves the missing file as the only thing that could be heard in the pull
  // below.
  ASSERT_TRUE(layers[0]->sound->channel.setVolume(0.0f));  // only the missing file is heard

  testing::internal::CaptureStderr();
  layers[1]->start(clock.now());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // silently
  EXPECT_FALSE(layers[1]->sound->channel);
  // Even a sound that failed to load becomes the spectrum's source, and since it has no buffer the
  // values go null.
  EXPECT_EQ(spectrumSource(), layers[1]->sound);
  EXPECT_EQ(spectrumValues(), nullptr);
  std::vector<float> out(4096 * 2);
  // 4096 stereo frames, so 8192 floats, all expected to be zero.
  system.pull(out.data(), 4096);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));

  // A layer without a file changes nothing.
  layers[2]->start(clock.now());
  // Layer 2 has no SoundFx, so its start leaves the previous source in place.
  EXPECT_EQ(spectrumSource(), layers[1]->sound);
}

TEST_F(SoundLayerTest, WithoutASoundSystemTheFileIsReportedAndNotPlayed) {
  // The fixture's system still exists but is no longer reachable through the context.
  context.set<ember::audio::SoundSystem>(nullptr);
  testing::internal::CaptureStderr();
  auto layers = load(R"(<layer type="sound"><file>tone.wav</file></layer>)");
  // Loading reports the file it could not give a sound to on stderr, naming it.
  EXPECT_NE(testing::internal::GetCapturedStderr().find("tone.wav"), std::string::npos);
  EXPECT_FALSE(layers[0]->sound);
  layers[0]->start(clock.now());
  // With no sound, start publishes nothing and the source stays null.
  EXPECT_EQ(spectrumSource(), nullptr);
}

}  // namespace
