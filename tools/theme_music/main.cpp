// theme_music: composes and renders the show's theme into an Ogg Vorbis
// file, measures loudness and true peak, and plots the spectrum of a track.
// Run from the repository root; the output is the same on every run.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "loudness_meter.h"
#include "loudness_normaliser.h"
#include "ogg_vorbis_file.h"
#include "spectrum_plot.h"
#include "theme_composer.h"
#include "theme_mixer.h"
#include "wav_file.h"

namespace {

constexpr const char* defaultTrack = "data/audio/theme.ogg";
constexpr const char* defaultPlot = "docs/theme_spectrum.png";
// Render fails when the encoded file is more than 0.5 LU from this loudness or its true peak
// reaches maximumPeak.
constexpr double targetLoudness = -16.0;    // LUFS
constexpr double maximumPeak = -1.0;        // dBTP of the file
constexpr double peakCeiling = -2.0;        // dBTP before encoding; the codec adds a little
constexpr float vorbisQuality = 0.4f;

const char* usage =
    "usage: theme_music [render [OUT.ogg] [--wav OUT.wav]]\n"
    "       theme_music measure [IN.ogg]\n"
    "       theme_music plot [IN.ogg [OUT.png]]\n"
    "render   composes the theme and writes it (default data/audio/theme.ogg),\n"
    "         optionally also as a 16-bit WAV file\n"
    "measure  prints the integrated loudness and true peak of a file\n"
    "plot     draws bands 0-15 per frame (30/s) of a file (default docs/theme_spectrum.png)\n";

// Measures elapsed time since construction on the monotonic steady clock.
class Stopwatch {
 public:
  double seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// A bare file name has an empty parent, so nothing is created for it.
void makeParentDirectory(const std::string& path) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent);
}

struct Levels {
  double loudness;  // LUFS
  double truePeak;  // dBTP
};

// Prints both measures and returns them, so that render can check the encoded file against its
// limits.
Levels printLevels(const char* what, const StereoBuffer& audio) {
  Levels levels{integratedLoudness(audio), truePeakDb(audio)};
  std::printf("%s: %.1f s, integrated loudness %.2f LUFS, true peak %.2f dBTP\n", what,
              static_cast<double>(audio.frames()) / sampleRate, levels.loudness, levels.truePeak);
  return levels;
}

int render(const std::vector<std::string>& args) {
  std::string output = defaultTrack;
  std::string wavOutput;
  // Arguments may come in any order. "--wav" takes the next argument as the WAV path. Any other
  // argument not starting with '-' sets the Ogg path, and a later one wins. Anything else, such as
  // a trailing "--wav" or an empty argument, prints usage and returns 2.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--wav" && i + 1 < args.size()) {
      wavOutput = args[++i];
    } else if (!args[i].empty() && args[i][0] != '-') {
      output = args[i];
    } else {
      std::fputs(usage, stderr);
      return 2;
    }
  }
  Stopwatch clock;
  StereoBuffer mix = mixTheme(composeTheme());
  std::printf("rendered the mix in %.1f s\n", clock.seconds());
  printLevels("mix before mastering", mix);
  NormalisationReport report = normaliseLoudness(mix, targetLoudness, peakCeiling);
  std::printf("mastered: gain %+.2f dB, limiter at most %.2f dB, %.2f %% of the time over 1 dB\n",
              report.gainDb, report.deepestLimitDb, report.limitedShare * 100.0);
  std::printf("master: integrated loudness %.2f LUFS, true peak %.2f dBTP\n", report.loudness,
              report.truePeak);
  if (!wavOutput.empty()) {
    makeParentDirectory(wavOutput);
    // The WAV file gets the same mastered samples as the Ogg file.
    writeWav(wavOutput, mix);
    std::printf("wrote %s\n", wavOutput.c_str());
  }
  makeParentDirectory(output);
  writeOggVorbis(output, mix, vorbisQuality, "Tavrin news theme");
  std::printf("wrote %s (%.2f MB)\n", output.c_str(),
              static_cast<double>(std::filesystem::file_size(output)) / 1e6);
  // The written file is decoded and measured again, because the check below is on encoded levels,
  // not the master.
  Levels encoded = printLevels("encoded file", readOggVorbis(output));
  std::printf("done in %.1f s\n", clock.seconds());
  // The codec may move peaks and level a little; more than that is a fault.
  if (encoded.truePeak >= maximumPeak || std::abs(encoded.loudness - targetLoudness) > 0.5) {
    std::fprintf(stderr, "theme_music: the encoded file misses its levels (peak limit %.1f dBTP)\n",
                 maximumPeak);
    return 1;
  }
  return 0;
}

int measure(const std::vector<std::string>& args) {
  // Takes one optional input path; more than one argument is a usage error.
  if (args.size() > 1) {
    std::fputs(usage, stderr);
    return 2;
  }
  std::string input = args.empty() ? defaultTrack : args[0];
  printLevels(input.c_str(), readOggVorbis(input));
  return 0;
}

int plot(const std::vector<std::string>& args) {
  if (args.size() > 2) {
    std::fputs(usage, stderr);
    return 2;
  }
  std::string input = args.empty() ? defaultTrack : args[0];
  // The plot path defaults only when fewer than two arguments are given; the input defaults only
  // when none are.
  std::string output = args.size() < 2 ? defaultPlot : args[1];
  StereoBuffer audio = readOggVorbis(input);
  makeParentDirectory(output);
  writeSpectrumPlot(audio, input, output);
  std::printf("wrote %s\n", output.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The first argument selects the mode. With no arguments at all, the mode is render with
  // defaults.
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string mode = args.empty() ? "render" : args.front();
  if (!args.empty()) args.erase(args.begin());
  try {
    if (mode == "render") return render(args);
    if (mode == "measure") return measure(args);
    if (mode == "plot") return plot(args);
    // "--help" or "-h" prints usage to stdout and exits 0. Any other unknown mode prints it to
    // stderr and exits 2.
    std::fputs(usage, mode == "--help" || mode == "-h" ? stdout : stderr);
    return mode == "--help" || mode == "-h" ? 0 : 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "theme_music: %s\n", error.what());
    return 1;
  }
}
