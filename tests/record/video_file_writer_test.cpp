// Recordings made with the real encoders and read back with libavformat.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <set>
#include <sstream>

#include "decoded_file.h"
#include "record/video_file_writer.h"
#include "support/temp_dir.h"

namespace {

using ember::record::VideoFileWriter;
using ember::record::VideoSettings;
using testrecord::decodeFile;
using testrecord::DecodedFile;
using testrecord::TextSample;

constexpr int fps = 30;
constexpr int sampleRate = 44100;
// 44100 / 30 = 1470 samples per frame exactly, so each frame's audio lasts as long as the frame.
constexpr int samplesPerFrame = sampleRate / fps;
// A sine of this peak has an RMS of 0.5 / √2 ≈ 0.354, which AudioIsTheSine checks.
constexpr double sineAmplitude = 0.5;

// Sets up a recording at the test's frame and sample rates; every other field keeps its default.
VideoSettings smallSettings(int width = 320, int height = 180) {
  VideoSettings settings;
  settings.width = width;
  settings.height = height;
  settings.fps = fps;
  settings.sampleRate = sampleRate;
  return settings;
}

// Colour bars over a grey ramp, with a white square moving across: flat
// areas, hard edges and motion. Edges fall on even pixels, as 4:2:0 wants.
std::vector<uint8_t> testFrame(int index, int width, int height) {
  static constexpr uint8_t bars[8][3] = {{235, 235, 235}, {235, 235, 16}, {16, 235, 235}, {16, 235, 16},
                                         {235, 16, 235},  {235, 16, 16},  {16, 16, 235},  {16, 16, 16}};
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  // % binds before &, so squareX is ((index × 4) mod (width − 32)) rounded down to even, which
  // keeps the 32-pixel square inside the picture. Frame 80 at width 320 gives 320 mod 288 = 32.
  const int squareX = (index * 4) % (width - 32) & ~1, squareY = height / 2 & ~1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* pixel = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      // The ramp runs from 32 at x = 0 to 223 at x = 319, since 192 × 319 / 320 rounds down to
      // 191.
      const uint8_t grey = static_cast<uint8_t>(32 + 192 * x / width);
      // There are eight bars, each width / 8 pixels wide (40 at width 320). The top half shows the
      // bars, the bottom half the ramp, and the square covers both.
      const uint8_t* bar = bars[x * 8 / width];
      bool inSquare = x >= squareX && x < squareX + 32 && y >= squareY && y < squareY + 32;
      for (int c = 0; c < 3; ++c) pixel[c] = inSquare ? 255 : y < height / 2 ? bar[c] : grey;
      pixel[3] = 255;
    }
  }
  return rgba;
}

// The stereo samples of one frame of a 440 Hz sine, both channels alike.
std::vector<float> sineForFrame(int index) {
  // Interleaved stereo: left at even indices, right at odd ones.
  std::vector<float> samples(samplesPerFrame * 2);
  for (int i = 0; i < samplesPerFrame; ++i) {
    // Time comes from the absolute sample index, so the sine runs on without a jump from one frame
    // to the next.
    double t = double(index * samplesPerFrame + i) / sampleRate;
    samples[2 * i] = samples[2 * i + 1] = float(sineAmplitude * std::sin(2 * std::numbers::pi * 440 * t));
  }
  return samples;
}

// Gives each frame its own 1470 stereo samples right after it.
void addFrames(VideoFileWriter& writer, int count, int width = 320, int height = 180) {
  for (int i = 0; i < count; ++i) {
    ASSERT_TRUE(writer.addFrame(testFrame(i, width, height).data()));
    std::vector<float> audio = sineForFrame(i);
    ASSERT_TRUE(writer.addAudio(audio.data(), samplesPerFrame));
  }
}

// Paths are relative to folder and collected recursively, so anything left inside a subfolder
// shows up too.
std::set<std::string> filesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    names.insert(entry.path().lexically_relative(folder).string());
  return names;
}

// One recording of 45 frames and 1.5 s of sine with subtitles given out of
// order, overlapping and running past the end, read back once.
class RecordingTest : public ::testing::Test {
 protected:
  // 45 frames at 30 fps last 1.5 s, which is why the cue at 1400–2000 ms ends at 1500 and the one
  // at 1600 ms is dropped.
  static constexpr int frameCount = 45;

  // Writes and decodes the recording once for all tests; the writer's scope ends before the file
  // is read.
  static void SetUpTestSuite() {
    folder_ = new TempDir;
    {
      VideoFileWriter writer((folder_->path() / "show.mp4").string(), smallSettings());
      // The language reaches the audio and subtitle streams as rus, while the video stays und.
      writer.setLanguage("ru");
      // The cues are given out of order and overlapping; the first holds markup and an invalid
      // byte that cleaning must replace.
      writer.addSubtitle(1000, 1200, "Third {\\b1}<i>a & b</i> \\N \xff end");
      writer.addSubtitle(0, 300, "First");
      writer.addSubtitle(200, 600, "Second\r\n\r\n line two ");
      writer.addSubtitle(1400, 2000, "Past the end");
      writer.addSubtitle(1600, 1700, "Beyond the end");
      addFrames(writer, frameCount);
      ASSERT_TRUE(writer.finish()) << writer.error();
      EXPECT_EQ(writer.framesWritten(), frameCount);
    }
    file_ = new DecodedFile(decodeFile((folder_->path() / "show.mp4").string()));
  }
  static void TearDownTestSuite() {
    delete file_;
    delete folder_;
  }

  // Static, so one recording serves every test of the suite; TearDownTestSuite frees both.
  static TempDir* folder_;
  static DecodedFile* file_;
};
TempDir* RecordingTest::folder_ = nullptr;
DecodedFile* RecordingTest::file_ = nullptr;

TEST_F(RecordingTest, LeavesTheVideoAndSubtitlesUnderTheirNamesOnly) {
  // Only the final names remain, with no working file or other leftovers.
  EXPECT_EQ(filesIn(folder_->path()), (std::set<std::string>{"show.mp4", "show.srt"}));
}

TEST_F(RecordingTest, HoldsH264AacAndTimedText) {
  EXPECT_EQ(file_->codecs, (std::vector<std::string>{"h264", "aac", "mov_text"}));
  // The speech's language, in MP4's three letters.
  EXPECT_EQ(file_->languages, (std::vector<std::string>{"und", "rus", "rus"}));
  EXPECT_EQ(file_->width, 320);
  EXPECT_EQ(file_->height, 180);
  EXPECT_TRUE(file_->bt709LimitedRange);
  EXPECT_EQ(file_->sampleRate, sampleRate);
}

TEST_F(RecordingTest, HasEveryFrameAndAudioAsLongAsTheVideo) {
  // One packet per input frame, so none were dropped or duplicated.
  EXPECT_EQ(file_->videoPackets, frameCount);
  EXPECT_EQ(file_->frames.size(), size_t(frameCount));
  EXPECT_NEAR(file_->videoSeconds, 1.5, 1e-6);
  EXPECT_NEAR(file_->audioSeconds, file_->videoSeconds, 1.0 / fps);
  // 1.5 s at 44100 Hz is about 66150 decoded samples.
  EXPECT_NEAR(double(file_->firstChannel.size()) / sampleRate, file_->videoSeconds, 1.0 / fps);
}

TEST_F(RecordingTest, EveryDecodedFrameLooksLikeItsSource) {
  ASSERT_EQ(file_->frames.size(), size_t(frameCount));
  // Above 35 dB means a mean squared luma error below about 20.6, since 65025 / 10^3.5 ≈ 20.6.
  for (int i = 0; i < frameCount; ++i)
    EXPECT_GT(testrecord::lumaPsnr(file_->frames[i], testFrame(i, 320, 180)), 35.0) << "frame " << i;
  // Colours survive the trip through BT.709 limited-range YUV: the middle of
  // each bar, away from its edges.
  const std::vector<uint8_t> source = testFrame(0, 320, 180);
  for (int bar = 0; bar < 8; ++bar) {
    // Row 20 lies in the bars and above the square. x = bar × 40 + 20 is a bar's middle, so bar 3
    // is at byte (6400 + 140) × 4 = 26160.
    const size_t at = (20 * 320 + bar * 40 + 20) * 4;
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(file_->frames[0][at + c], source[at + c], 3) << "bar " << bar;
  }
}

TEST_F(RecordingTest, AudioIsTheSine) {
  const std::vector<float>& samples = file_->firstChannel;
  // More than a second of samples, so the 4096-sample margins below still leave plenty.
  ASSERT_GT(samples.size(), size_t(sampleRate));
  // Away from the edges, where the codec's windows ramp.
  double squares = 0;
  int crossings = 0;
  const size_t first = 4096, last = samples.size() - 4096;
  for (size_t i = first; i < last; ++i) {
    squares += double(samples[i]) * samples[i];
    // A sign change between neighbours counts as one zero crossing; a 440 Hz sine has two per
    // cycle, or 880 per second.
    crossings += (samples[i - 1] < 0) != (samples[i] < 0);
  }
  const double seconds = double(last - first) / sampleRate;
  // The RMS of a sine of peak A is A / √2.
  EXPECT_NEAR(std::sqrt(squares / (last - first)), sineAmplitude / std::sqrt(2.0), 0.02);
  EXPECT_NEAR(crossings / seconds, 2 * 440, 10);
}

TEST_F(RecordingTest, SubtitleStreamShowsOneTextAtATimeWithGapsEmpty) {
  // Each overlap becomes one sample per span, with its texts joined by a newline, and spans with
  // no cue become empty samples. The cleaned third cue keeps its markup. The cue past 1500 ms is
  // cut there, and the one after it is gone. decodeFile skips samples of no length, so these are
  // the samples a player shows.
  const std::vector<TextSample> expected = {
      {0, 200, "First"},
      {200, 300, "First\nSecond\nline two"},
      {300, 600, "Second\nline two"},
      {600, 1000, ""},
      {1000, 1200, "Third {\\b1}<i>a & b</i> \\N \xEF\xBF\xBD end"},
      {1200, 1400, ""},
      {1400, 1500, "Past the end"},
  };
  EXPECT_EQ(file_->subtitles, expected);
}

TEST_F(RecordingTest, SrtFileListsTheCuesInOrder) {
  // Unlike the subtitle stream, the SRT keeps overlapping cues whole with their own times,
  // numbered from 1, with the same cleaning and clipping.
  EXPECT_EQ(folder_->read("show.srt"),
            "1\n00:00:00,000 --> 00:00:00,300\nFirst\n\n"
            "2\n00:00:00,200 --> 00:00:00,600\nSecond\nline two\n\n"
            "3\n00:00:01,000 --> 00:00:01,200\nThird {\\b1}<i>a & b</i> \\N \xEF\xBF\xBD end\n\n"
            "4\n00:00:01,400 --> 00:00:01,500\nPast the end\n\n");
}

// Each bad path or setting must make the constructor throw a runtime_error naming the path, and
// must leave the folder as it was.
TEST(VideoFileWriterTest, RefusesWhatItCannotWriteAndLeavesNothing) {
  TempDir folder;
  folder.write("a-file", "x");
  std::filesystem::create_directory(folder.path() / "a-folder");
  VideoSettings badPreset = smallSettings();
  badPreset.preset = "warp-speed";
  VideoSettings badRate = smallSettings();
  badRate.sampleRate = 12345;
  VideoSettings noFps = smallSettings();
  noFps.fps = 0;
  VideoSettings surround = smallSettings();
  surround.audioChannels = 6;
  struct Case {
    std::string path;
    VideoSettings settings;
  } cases[] = {
      {"missing/show.mp4", smallSettings()},  {"a-file/show.mp4", smallSettings()},
      {"a-folder", smallSettings()},          {"show.mp4", badPreset},
      {"show.mp4", badRate},                  {"show.mp4", noFps},
      {"show.mp4", surround},                 {"show.mp4", smallSettings(0, 180)},
  };
  // Taken once and compared after every case, so a file left by any one case is caught.
  const std::set<std::string> before = filesIn(folder.path());
  for (const Case& test : cases) {
    const std::string path = (folder.path() / test.path).string();
    try {
      VideoFileWriter writer(path, test.settings);
      // Reached only if the constructor returned.
      ADD_FAILURE() << "no error for " << test.path;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("Cannot record to " + path + ": "), std::string::npos) << e.what();
    }
    EXPECT_EQ(filesIn(folder.path()), before) << test.path;
  }
}

// The writer goes out of scope without finish(), yet its destructor must still leave a whole
// recording and its .srt.
TEST(VideoFileWriterTest, AnUnfinishedRecordingIsCompletedWhenTheWriterGoes) {
  TempDir folder;
  const std::string path = (folder.path() / "cut.mp4").string();
  {
    VideoFileWriter writer(path, smallSettings());
    writer.addSubtitle(0, 100, "Cut short");
    addFrames(writer, 10);
  }
  EXPECT_EQ(filesIn(folder.path()), (std::set<std::string>{"cut.mp4", "cut.srt"}));
  DecodedFile file = decodeFile(path);
  EXPECT_EQ(file.frames.size(), 10u);
  EXPECT_NEAR(file.audioSeconds, file.videoSeconds, 1.0 / fps);
  EXPECT_EQ(file.subtitles, (std::vector<TextSample>{{0, 100, "Cut short"}}));
}

// With no audio, three times too much, or NaN samples, the audio must still end with the video,
// within one frame, and every decoded sample must be finite.
TEST(VideoFileWriterTest, AudioEndsWithTheVideoWhateverCameIn) {
  TempDir folder;
  const int frames = 12;
  struct Case {
    const char* name;
    int samples;
    float value;
  } cases[] = {
      {"none", 0, 0.0f},
      {"too_much", 3 * frames * samplesPerFrame, 0.25f},
      {"not_a_number", frames * samplesPerFrame, std::nanf("")},
  };
  for (const Case& test : cases) {
    const std::string path = (folder.path() / (std::string(test.name) + ".mp4")).string();
    {
      VideoFileWriter writer(path, smallSettings());
      // Stereo, so two floats per sample; all of the audio arrives before the first frame.
      std::vector<float> audio(size_t(test.samples) * 2, test.value);
      EXPECT_TRUE(writer.addAudio(audio.data(), test.samples));
      for (int i = 0; i < frames; ++i) EXPECT_TRUE(writer.addFrame(testFrame(i, 320, 180).data()));
      EXPECT_TRUE(writer.finish()) << writer.error();
    }
    DecodedFile file = decodeFile(path);
    EXPECT_EQ(file.frames.size(), size_t(frames)) << test.name;
    EXPECT_NEAR(file.audioSeconds, file.videoSeconds, 1.0 / fps) << test.name;
    // 12 × 1470 = 17640 samples, give or take one frame's 1470.
    EXPECT_NEAR(double(file.firstChannel.size()), double(frames * samplesPerFrame), samplesPerFrame) << test.name;
    for (float sample : file.firstChannel) ASSERT_TRUE(std::isfinite(sample)) << test.name;
  }
}

TEST(VideoFileWriterTest, OddSizesGrowByARepeatedEdge) {
  TempDir folder;
  const std::string path = (folder.path() / "odd.mp4").string();
  // 33 × 17 is rounded up to the even 34 × 18 that 4:2:0 needs, and the new column and row must
  // copy the edge next to them.
  const int width = 33, height = 17;
  // Dark grey with a light right column and a mid-grey bottom row: greys,
  // as 4:2:0 keeps full detail only in brightness.
  std::vector<uint8_t> rgba(width * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* pixel = &rgba[(y * width + x) * 4];
      // The column test comes first, so the corner (32, 16) is 200.
      std::fill(pixel, pixel + 3, x == width - 1 ? 200 : y == height - 1 ? 120 : 40);
      pixel[3] = 255;
    }
  {
    VideoFileWriter writer(path, smallSettings(width, height));
    EXPECT_EQ(writer.encodedWidth(), 34);
    EXPECT_EQ(writer.encodedHeight(), 18);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(writer.addFrame(rgba.data()));
    ASSERT_TRUE(writer.finish()) << writer.error();
  }
  DecodedFile file = decodeFile(path);
  ASSERT_EQ(file.frames.size(), 3u);
  EXPECT_EQ(file.width, 34);
  EXPECT_EQ(file.height, 18);
  // Reads the green byte of a pixel in the 34-pixel-wide decoded picture; for a grey, any channel
  // would do.
  auto grey = [&](int x, int y) { return file.frames[0][(y * 34 + x) * 4 + 1]; };
  EXPECT_NEAR(grey(10, 8), 40, 4);
  EXPECT_NEAR(grey(33, 8), 200, 4) << "the new column repeats the right edge";
  EXPECT_NEAR(grey(10, 17), 120, 4) << "the new row repeats the bottom edge";
  EXPECT_NEAR(grey(33, 17), 200, 4) << "the new corner repeats the corner";
}

// The writer records into path + ".part" and gives it its name at finish. With that name taken,
// finish fails and keeps failing, more frames are refused, and the three frames stay readable in
// the .part file.
TEST(VideoFileWriterTest, AFinishThatCannotNameTheFileSaysSoAndKeepsTheRecording) {
  TempDir folder;
  const std::string path = (folder.path() / "show.mp4").string();
  VideoFileWriter writer(path, smallSettings());
  addFrames(writer, 3);
  folder.write("show.mp4/blocker", "");  // the name is taken by a folder meanwhile
  EXPECT_FALSE(writer.finish());
  EXPECT_NE(writer.error().find("cannot be named"), std::string::npos) << writer.error();
  EXPECT_FALSE(writer.finish()) << "the answer holds";
  EXPECT_FALSE(writer.addFrame(testFrame(0, 320, 180).data()));
  EXPECT_EQ(decodeFile(path + ".part").frames.size(), 3u);
}

}  // namespace

namespace {

// One media segment: its URI line and the duration from the #EXTINF before it.
struct PlaylistEntry {
  double seconds = 0;
  std::string name;
};

// The segments of a media playlist, in order.
std::vector<PlaylistEntry> readPlaylist(const std::string& text) {
  std::vector<PlaylistEntry> entries;
  std::istringstream lines(text);
  std::string line;
  double seconds = -1;
  while (std::getline(lines, line)) {
    // rfind(..., 0) == 0 tests for the prefix, and stod stops at the comma, so "#EXTINF:4.000000,"
    // gives 4.0. A URI with no #EXTINF before it gets -1, and a duration carries on to later URIs
    // until the next #EXTINF.
    if (line.rfind("#EXTINF:", 0) == 0) seconds = std::stod(line.substr(8));
    else if (!line.empty() && line[0] != '#') entries.push_back({seconds, line});
  }
  return entries;
}

// The start and end in seconds of the WebVTT cue with `text` ("mm:ss.mmm -->
// mm:ss.mmm" on the line before it); -1, -1 when there is none.
std::pair<double, double> cueSeconds(const std::string& webVtt, const std::string& text) {
  // Matches the text only at the start of a line.
  const size_t at = webVtt.find("\n" + text);
  if (at == std::string::npos) return {-1, -1};
  // at is the newline before the text, so the newline before that one marks the start of the
  // timing line. When there is none, npos + 1 wraps to 0, the start of the document.
  const size_t lineStart = webVtt.rfind('\n', at - 1) + 1;
  int startMinutes = 0, endMinutes = 0;
  double startSeconds = 0, endSeconds = 0;
  if (std::sscanf(webVtt.c_str() + lineStart, "%d:%lf --> %d:%lf", &startMinutes, &startSeconds, &endMinutes,
                  &endSeconds) != 4)
    return {-1, -1};
  return {startMinutes * 60 + startSeconds, endMinutes * 60 + endSeconds};
}

}  // namespace

// A channel of 40 s, a playlist of its last 12 s, and packets held back 5 s
// for the subtitles that come late: one within the hold, one beyond it.
TEST(LiveChannelTest, RollsEvenSegmentsOfEveryStreamWithTheSpeechBesideThem) {
  TempDir dir;
  const std::filesystem::path folder = dir.path() / "channel";
  // A stale segment named like the channel's own must be removed, while a file of another kind
  // must stay.
  dir.write("channel/live00999.ts", "left by an earlier channel");
  dir.write("channel/notes.txt", "not the channel's");
  VideoSettings settings = smallSettings(96, 54);
  // Per the comment above: 4 s segments, 12 s in the playlist and a 5000 ms hold.
  settings.live = ember::record::HlsSettings{4, 12, 5000, ""};
  constexpr int seconds = 40;
  {
    VideoFileWriter writer(folder.string(), settings);
    writer.setLanguage("el");
    try {
      // A second writer on the same folder must be refused while the first is open.
      VideoFileWriter second(folder.string(), settings);
      ADD_FAILURE() << "two channels wrote into one folder";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find("another channel is writing"), std::string::npos) << error.what();
    }
    for (int i = 0; i < seconds * fps; ++i) {
      ASSERT_TRUE(writer.addFrame(testFrame(i, 96, 54).data()));
      std::vector<float> audio = sineForFrame(i);
      ASSERT_TRUE(writer.addAudio(audio.data(), samplesPerFrame));
      // At 33 s a cue for 30–32 s arrives 3 s late, within the 5 s hold. At 38 s a cue for 31–33.5
      // s arrives 7 s late, beyond it.
      if (i == 33 * fps) writer.addSubtitle(30000, 32000, "Kept in its place & <read>");
      if (i == 38 * fps) writer.addSubtitle(31000, 33500, "Later than the hold");
    }
    ASSERT_TRUE(writer.finish()) << writer.error();
  }

  // The master playlist must name a subtitle group in the given language and point to the live
  // media playlist.
  const std::string master = dir.read("channel/index.m3u8");
  EXPECT_NE(master.find("TYPE=SUBTITLES"), std::string::npos) << master;
  EXPECT_NE(master.find("LANGUAGE=\"el\""), std::string::npos) << master;
  EXPECT_NE(master.find("live.m3u8"), std::string::npos) << master;

  const std::vector<PlaylistEntry> segments = readPlaylist(dir.read("channel/live.m3u8"));
  // 12 s of playlist divided into 4 s segments gives 3.
  ASSERT_EQ(segments.size(), 3u);
  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".ts") left.insert(entry.path().filename().string());
  // What left the playlist is gone, but for the one a player may still be
  // reading; nothing of the earlier channel stays.
  EXPECT_LE(left.size(), segments.size() + 1);
  // The first segment of this channel left the playlist long before the end.
  EXPECT_FALSE(left.count("live00000.ts"));
  EXPECT_FALSE(left.count("live00999.ts"));
  EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt"));

  // Each segment must start where the one before it ended, that is, at its first video time plus
  // its listed length; the first segment has nothing to compare against.
  double expectedStart = -1;
  for (const PlaylistEntry& segment : segments) {
    SCOPED_TRACE(segment.name);
    EXPECT_NEAR(segment.seconds, 4.0, 0.01);
    const testrecord::SegmentProbe probe = testrecord::probeSegment((folder / segment.name).string());
    EXPECT_TRUE(probe.video);
    EXPECT_TRUE(probe.audio);
    if (expectedStart >= 0) {
      EXPECT_NEAR(probe.firstVideoSeconds, expectedStart, 0.01);
    }
    expectedStart = probe.firstVideoSeconds + segment.seconds;
  }

  std::string speech;
  // The WebVTT segments, joined in playlist order.
  for (const PlaylistEntry& segment : readPlaylist(dir.read("channel/live_vtt.m3u8")))
    speech += dir.read("channel/" + segment.name);
  // The cue that came within the hold keeps its time; the later one starts
  // where the stream had got to. (The muxer moves every stream alike by the
  // encoder's delay, a few frames.)
  const auto [keptStart, keptEnd] = cueSeconds(speech, "Kept in its place &amp; &lt;read&gt;");
  EXPECT_NEAR(keptStart, 30.0, 0.1) << speech;
  EXPECT_NEAR(keptEnd, 32.0, 0.1);
  const auto [lateStart, lateEnd] = cueSeconds(speech, "Later than the hold");
  // The late cue starts where the stream was when it came, 38 s less the 5 s hold, and its end is
  // kept.
  EXPECT_NEAR(lateStart, 38.0 - 5.0, 0.7) << speech;
  EXPECT_NEAR(lateEnd, 33.5, 0.1);
}
