// --record, run as a user runs it, and the file read back as a player does.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "record/decoded_file.h"
#include "support/run_program.h"
#include "support/show_world.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
constexpr int fps = 30;

void writeWorld(const TempDir& dir, const std::string& parts) {
  writeQuietWorld(dir, {"audio", "textures"});
  dir.write("data/parts.xml", parts);
}

const char* const themeAndSpeech = R"(<parts>
  <part><length>2000</length>
    <layer type="sound"><file>theme.ogg</file><volume>0.8</volume><spectrum>64</spectrum></layer>
  </part>
  <part><length>2500</length></part>
</parts>)";

std::vector<uint8_t> readPng(const fs::path& path, int& width, int& height) {
  int channels = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  std::vector<uint8_t> rgba;
  if (pixels) rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return rgba;
}

double rms(const std::vector<float>& samples, size_t from, size_t to) {
  double sum = 0;
  to = std::min(to, samples.size());
  for (size_t i = from; i < to; ++i) sum += double(samples[i]) * samples[i];
  return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

}  // namespace

TEST(Record, TheShowBecomesAVideoOfExactlyItsFramesWithItsSound) {
  TempDir dir;
  writeWorld(dir, themeAndSpeech);
  const ProgramRun run = runProgram("--offline --size 320x180 --record show.mp4 --screenshot 1000:at1000.png");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Two parts of 2 s and 2.5 s at 30 frames a second: 136 frames (the turn
  // that ends the last part draws none).
  EXPECT_NE(run.output.find("Recorded show.mp4 (136 frames)."), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(dir.path() / "show.mp4.part"));

  const testrecord::DecodedFile file = testrecord::decodeFile((dir.path() / "show.mp4").string());
  EXPECT_EQ(file.codecs, (std::vector<std::string>{"h264", "aac", "mov_text"}));
  EXPECT_EQ(file.width, 320);
  EXPECT_EQ(file.height, 180);
  EXPECT_EQ(file.videoPackets, 136);
  ASSERT_EQ(file.frames.size(), 136u);
  EXPECT_NEAR(file.videoSeconds, 136.0 / fps, 1e-6);
  EXPECT_NEAR(file.audioSeconds, file.videoSeconds, 1.0 / fps);
  // The theme plays from the start.
  EXPECT_GT(rms(file.firstChannel, 0, static_cast<size_t>(file.sampleRate) * 2), 0.02);

  // The frame at 1 s is the screenshot taken of it.
  int width = 0, height = 0;
  const std::vector<uint8_t> shot = readPng(dir.path() / "at1000.png", width, height);
  ASSERT_EQ(width, 320);
  EXPECT_GT(testrecord::lumaPsnr(shot, file.frames[30]), 35.0);
}

TEST(Record, EveryUtteranceIsASubtitleFromItsFirstSoundToItsLast) {
  TempDir dir;
  writeWorld(dir, R"(<parts><part><length>5000</length>
    <layer type="speech"><startTime>500</startTime><speaker>anchor</speaker>
      <text>&lt;rate speed="-3"/&gt;Good evening &amp; welcome.</text></layer>
  </part></parts>)");
  const ProgramRun run = runProgram("--offline --size 160x90 --record show.mp4");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string srt = dir.read("show.srt");
  EXPECT_NE(srt.find("Good evening & welcome."), std::string::npos) << srt;
  EXPECT_EQ(srt.find("rate"), std::string::npos) << srt;

  const testrecord::DecodedFile file = testrecord::decodeFile((dir.path() / "show.mp4").string());
  // The stream holds the cue (and the empty stretch before it).
  std::vector<testrecord::TextSample> cues;
  for (const auto& sample : file.subtitles)
    if (!sample.text.empty()) cues.push_back(sample);
  ASSERT_EQ(cues.size(), 1u);
  EXPECT_EQ(cues[0].text, "Good evening & welcome.");
  // The first sound of the voice in the recorded audio.
  size_t first = 0;
  while (first < file.firstChannel.size() && std::abs(file.firstChannel[first]) < 0.01f) ++first;
  const double firstSoundMs = 1000.0 * static_cast<double>(first) / file.sampleRate;
  EXPECT_NEAR(static_cast<double>(cues[0].startMs), firstSoundMs, 1000.0 / fps) << srt;
  EXPECT_GT(cues[0].endMs, cues[0].startMs + 500);
}

TEST(Record, InterruptedTheFileIsKeptPlayableUpToThere) {
  TempDir dir;
  writeWorld(dir, "<parts><part><length>600000</length></part></parts>");
  // Ctrl-C once the first frame is in: the progress line says so.
  const char* interruptAfterFirstFrame =
      "sh -c '\"$0\" \"$@\" 2>log.txt & show=$!; "
      "until grep -q \"^Recording \" log.txt 2>/dev/null || ! kill -0 $show 2>/dev/null; do sleep 0.05; done; "
      "kill -INT $show; wait $show; status=$?; cat log.txt; exit $status'";
  const ProgramRun run = runProgram("--offline --size 160x90 --record show.mp4", interruptAfterFirstFrame);
  EXPECT_EQ(run.exitCode, 130) << run.output;
  EXPECT_NE(run.output.find("Recording cut short: show.mp4"), std::string::npos) << run.output;
  ASSERT_TRUE(fs::exists(dir.path() / "show.mp4"));
  const testrecord::DecodedFile file = testrecord::decodeFile((dir.path() / "show.mp4").string());
  EXPECT_GT(file.frames.size(), 0u);
  EXPECT_LT(file.videoSeconds, 600.0);
  EXPECT_FALSE(fs::exists(dir.path() / "show.mp4.part"));
}

TEST(Record, APathThatCannotBeWrittenIsRefusedBeforeTheShow) {
  TempDir dir;
  writeWorld(dir, themeAndSpeech);
  const ProgramRun run = runProgram("--offline --size 160x90 --record no/such/folder/show.mp4");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("no/such/folder/show.mp4"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Begin state"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(dir.path() / "no"));
}

namespace {

// What tesseract reads in a picture, in the given language ("" when it is
// not installed).
std::string ocr(const fs::path& picture, const std::string& language) {
  ProgramRun run;
  const std::string command = "tesseract " + picture.string() + " - -l " + language + " --psm 11 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "";
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  pclose(pipe);
  return run.output;
}

bool haveTesseract(const std::string& language) {
  const std::string command = "tesseract --list-langs 2>/dev/null | grep -qx " + language;
  return std::system(command.c_str()) == 0;
}

// A story in its own language, recorded: the headline painted in the frames
// is the story's keyword in its own letters, read back by OCR in
// `ocrLanguage`, and its first sentence is heard.
void expectHeadlineAndVoice(const char* language, const char* ocrLanguage, const std::string& story,
                            const std::string& keyword) {
  if (!haveTesseract(ocrLanguage))
    GTEST_SKIP() << "tesseract with " << ocrLanguage << " is not installed (scripts/install-deps installs it)";
  TempDir dir;
  fs::copy(TAVRIN_DATA_DIR, dir.path() / "data", fs::copy_options::recursive);
  dir.write("news.xml", std::string("<rss version=\"2.0\"><channel><title>T</title><language>") + language +
                            "</language><item><title>T</title><description>" + story +
                            "</description></item></channel></rss>");
  dir.write("feeds.xml", "<feeds><feed><id>news</id><url>http://127.0.0.1:9/n</url><offline>news.xml</offline>"
                         "</feed></feeds>");
  // The broadcast alone, without the opening and the credits.
  dir.write("data/parts.xml", "<parts xmlns:xi=\"http://www.w3.org/2001/XInclude\"><xi:include href=\"generated.xml\"/>"
                              "</parts>");
  // The headline is painted while the story is read: in one of these frames.
  std::vector<std::string> shots;
  std::string arguments = "--offline --seed 1 --feeds feeds.xml --size 1280x720 --fps 2 --record show.mp4";
  for (int ms = 3000; ms <= 15000; ms += 2000) {
    shots.push_back("at" + std::to_string(ms) + ".png");
    arguments += " --screenshot " + std::to_string(ms) + ":" + shots.back();
  }
  const ProgramRun run = runProgram(arguments, "", 300);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  std::string read;
  for (const std::string& shot : shots) read += ocr(dir.path() / shot, ocrLanguage);
  EXPECT_NE(read.find(keyword), std::string::npos) << read;

  // The first sentence (as read: without its full stop) is a subtitle from
  // the voice's first sound to its last, with sound under it.
  const std::string first = story.substr(0, story.find('.'));
  const testrecord::DecodedFile file = testrecord::decodeFile((dir.path() / "show.mp4").string());
  bool heard = false;
  for (const auto& cue : file.subtitles) {
    if (cue.text != first) continue;
    heard = true;
    const auto from = static_cast<size_t>(cue.startMs * file.sampleRate / 1000);
    const auto to = static_cast<size_t>(cue.endMs * file.sampleRate / 1000);
    EXPECT_GT(rms(file.firstChannel, from, to), 0.02);
  }
  EXPECT_TRUE(heard) << dir.read("show.srt");
}

}  // namespace

TEST(Record, ARussianStoryHasItsHeadlineInCyrillicAndIsHeard) {
  expectHeadlineAndVoice("ru", "rus", "Москва открыла новый мост. Москва давно ждала этот мост", "МОСКВА");
}

TEST(Record, AGreekStoryHasItsHeadlineInGreekCapitalsAndIsHeard) {
  expectHeadlineAndVoice("el", "ell", "Η Αθήνα άνοιξε ένα νέο πάρκο. Η Αθήνα το περίμενε", "ΑΘΗΝΑ");
}
