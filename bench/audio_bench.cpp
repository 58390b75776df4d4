// The audio's per-frame costs: reading a channel's spectrum, and rendering
// one device buffer (1024 frames, 23 ms) with N channels streaming from
// files.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "platform/show_clock.h"

namespace {

// A scratch folder holding data/audio/, made the working directory.
class SoundFolder {
 public:
  // The previous working directory is kept before switching, so the destructor can return to it;
  // mkdtemp fills in the XXXXXX of the pattern in place.
  SoundFolder() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrin-bench-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    std::filesystem::create_directories(path_ / "data/audio");
    std::filesystem::current_path(path_);
  }
  ~SoundFolder() {
    // The old working directory is restored before the folder is removed, so the process never
    // stays inside a deleted directory.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }

  // Two seconds of a stereo 16-bit chord, different for each index.
  void writeChord(const std::string& name, int index) const {
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open((path_ / "data/audio" / name).c_str(), SFM_WRITE, &info);
    // Interleaved left/right floats: 2 seconds × 44100 frames × 2 channels. The loop below runs
    // over the 88200 frames, and each frame gets the same value in both channels.
    std::vector<float> samples(2 * 44100 * 2);
    for (size_t i = 0; i < samples.size() / 2; ++i) {
      const double t = static_cast<double>(i) / 44100;
      // The index shifts both terms, so each file differs. Index 3, for example, uses factors 113
      // and 3 × 223.
      const float value = static_cast<float>(0.2 * std::sin(t * (110 + index)) +
                                             0.1 * std::sin(t * 3 * (220 + index)));
      samples[2 * i] = samples[2 * i + 1] = value;
    }
    sf_writef_float(file, samples.data(), 44100 * 2);
    sf_close(file);
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

void BM_SpectrumRead(benchmark::State& state) {
  SoundFolder folder;
  const platform::ShowClock clock = platform::ShowClock::real();
  folder.writeChord("chord.wav", 0);
  ember::audio::SoundSystem system(ember::audio::SoundSystem::Playback::Offline, clock);
  // The sound is loaded and played from the scratch folder made the working directory above.
  ember::audio::Channel channel = system.playSound(*system.sound("chord.wav"));
  std::vector<float> buffer(4096 * 2);
  // 4096 frames are mixed once, outside the timed loop, so the spectrum is read from a channel
  // that has already played.
  system.pull(buffer.data(), 4096);
  std::array<float, 64> values{};
  for (auto _ : state) {
    channel.getSpectrum(values.data());
    benchmark::DoNotOptimize(values);
  }
}
BENCHMARK(BM_SpectrumRead);

void BM_MixChannels(benchmark::State& state) {
  SoundFolder folder;
  const platform::ShowClock clock = platform::ShowClock::real();
  // The channel count comes from the registered Args: 1, 10 or 100.
  const int count = static_cast<int>(state.range(0));
  ember::audio::SoundSystem system(ember::audio::SoundSystem::Playback::Offline, clock);
  std::vector<std::shared_ptr<ember::audio::SoundFx>> sounds;
  for (int i = 0; i < count; ++i) {
    const std::string name = std::to_string(i) + ".wav";
    folder.writeChord(name, i);
    sounds.push_back(system.sound(name));
    sounds.back()->channel = system.playSound(*sounds.back());
  }
  std::vector<float> buffer(1024 * 2);
  for (auto _ : state) {
    system.pull(buffer.data(), 1024);
    benchmark::DoNotOptimize(buffer.data());
    // A 2-second file ends after about 86 pulls (88200 / 1024). Restarting finished channels with
    // the timer paused keeps a full channel count while only the mixing is timed.
    state.PauseTiming();
    for (auto& fx : sounds)
      if (!fx->channel.isPlaying()) fx->channel = system.playSound(*fx);
    state.ResumeTiming();
  }
  // Items are frames rendered, so the reported rate is frames per second.
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixChannels)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
