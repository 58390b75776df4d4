// Encoding speed of a 1280 x 720 recording at 30 frames per second, per
// libx264 preset: whole recordings of two seconds (frames, their audio and
// the file's completion), reported as frames per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "record/video_file_writer.h"

namespace {

// A recording is 30 x 2 = 60 frames.
constexpr int width = 1280, height = 720, fps = 30, seconds = 2;

// A soft gradient with fixed grain, like the painted canvas, panning as
// under a moving camera, and a block moving across it.
std::vector<std::vector<uint8_t>> showLikeFrames() {
  // The canvas is twice the frame width so frames can pan across it; the last frame starts 6 x 29
  // = 174 pixels in.
  const int canvasWidth = width * 2;
  std::vector<uint8_t> canvas(static_cast<size_t>(canvasWidth) * height * 4);
  uint32_t noise = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < canvasWidth; ++x) {
      // A fixed-seed linear congruential step makes the grain the same on every run; the top three
      // bits minus 4 give grain from -4 to 3.
      noise = noise * 1664525 + 1013904223;
      const int grain = static_cast<int>(noise >> 29) - 4;
      uint8_t* pixel = &canvas[(static_cast<size_t>(y) * canvasWidth + x) * 4];
      pixel[0] = static_cast<uint8_t>(150 + 60 * std::sin(x * 0.004) + grain);
      // 50 * y is divided by height as integers, so green runs from 160 to 209 down the frame.
      pixel[1] = static_cast<uint8_t>(160 + 50 * y / height + grain);
      pixel[2] = static_cast<uint8_t>(110 + 40 * std::cos(x * 0.003 + y * 0.002) + grain);
      pixel[3] = 255;
    }
  std::vector<std::vector<uint8_t>> frames;
  // Only 30 distinct frames are made; the recording cycles through them with i % frames.size().
  for (int i = 0; i < fps; ++i) {
    std::vector<uint8_t> frame(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
      std::copy_n(&canvas[(static_cast<size_t>(y) * canvasWidth + 6 * i) * 4], width * 4,
                  &frame[static_cast<size_t>(y) * width * 4]);
    // The 300 x 200 block moves 20 pixels a frame; at i = 29 it spans x 680 to 979, inside the
    // frame.
    for (int y = 200; y < 400; ++y)
      for (int x = 100 + 20 * i; x < 400 + 20 * i; ++x) {
        uint8_t* pixel = &frame[(static_cast<size_t>(y) * width + x) * 4];
        pixel[0] = 40;
        pixel[1] = static_cast<uint8_t>(60 + (x + y) % 64);
        pixel[2] = 140;
      }
    frames.push_back(std::move(frame));
  }
  return frames;
}

void BM_Record720p(benchmark::State& state, const std::string& preset) {
  // Static, so the frames are built once and shared by every preset.
  static const std::vector<std::vector<uint8_t>> frames = showLikeFrames();
  std::vector<float> audio(44100 / fps * 2);
  // The buffer holds 2 x 1470 values, and i / 2 gives each adjacent pair the same value.
  for (size_t i = 0; i < audio.size(); ++i) audio[i] = 0.3f * static_cast<float>(std::sin(0.0627 * (i / 2)));
  const std::string path = (std::filesystem::temp_directory_path() / "tavrin-record-bench.mp4").string();
  ember::record::VideoSettings settings;
  settings.width = width;
  settings.height = height;
  settings.fps = fps;
  settings.preset = preset;
  int64_t bytes = 0;
  for (auto _ : state) {
    // The writer is made inside the loop, so each iteration pays for opening, encoding and
    // finishing a whole file.
    ember::record::VideoFileWriter writer(path, settings);
    for (int i = 0; i < fps * seconds; ++i) {
      writer.addFrame(frames[i % frames.size()].data());
      writer.addAudio(audio.data(), 44100 / fps);
      // Times are in milliseconds: frame 1 spans 33 to 66.
      writer.addSubtitle(i * 1000 / fps, (i + 1) * 1000 / fps, "Frame " + std::to_string(i));
    }
    if (!writer.finish()) state.SkipWithError(writer.error().c_str());
    // Only the last iteration's file size is kept for the bit rate.
    bytes = static_cast<int64_t>(std::filesystem::file_size(path));
  }
  // The 60 frames of one iteration are divided by the time per iteration, giving frames per
  // second.
  state.counters["frames/s"] = benchmark::Counter(double(fps * seconds), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["kbit/s"] = double(bytes) * 8 / 1000 / seconds;
  std::filesystem::remove(path);
  // Also removes the .srt file written beside the recording.
  std::filesystem::remove(std::filesystem::path(path).replace_extension(".srt"));
}

BENCHMARK_CAPTURE(BM_Record720p, ultrafast, std::string("ultrafast"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Record720p, superfast, std::string("superfast"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Record720p, veryfast, std::string("veryfast"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Record720p, faster, std::string("faster"))->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
