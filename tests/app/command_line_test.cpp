/*
 * Tests the command-line parser, the screen settings read from a configuration file, and the
 * frame-rate meter's report. Each case feeds literal arguments or a written XML file and checks
 * the parsed fields. Some cases list inputs that must throw std::invalid_argument.
 */
#include <gtest/gtest.h>

#include "app/frame_rate_meter.h"

#include <stdexcept>

#include "app/command_line.h"
#include "app/screen_settings.h"
#include "support/temp_dir.h"

TEST(CommandLine, ASoleArgumentWithoutDashIsTheConfigurationFile) {
  CommandLine line = parseCommandLine({"show.xml"});
  EXPECT_EQ(line.configFile, "show.xml");
  EXPECT_FALSE(line.headless);

  EXPECT_FALSE(line.seed);
  EXPECT_FALSE(line.generateOnly);

  line = parseCommandLine({"--headless", "--fps", "60", "--size", "800x450", "--windowed",
                           "--offline", "--seed", "0", "--generate-only", "--scale", "0.75"});
  EXPECT_TRUE(line.headless);
  EXPECT_TRUE(line.offline);
  // Zero still counts as a given seed, unlike its absence above.
  EXPECT_EQ(line.seed, 0u);
  EXPECT_TRUE(line.generateOnly);
  EXPECT_EQ(line.fps, 60);
  EXPECT_EQ(line.size, std::make_pair(800, 450));
  EXPECT_TRUE(line.windowed);
  // Flags alone leave the configuration file empty.
  EXPECT_TRUE(line.configFile.empty());
  EXPECT_EQ(line.renderScale, 0.75f);

  // Rejected: a size without x or of zero width, a missing or non-numeric fps, and two files. Also
  // rejected: a seed that is missing, negative, trailed by letters or too large, and a scale out
  // of range or not a number (0.4 and 1.5 fail where 0.75 passes).
  for (auto bad : std::vector<std::vector<std::string>>{
           {"--size", "800"}, {"--size", "0x450"}, {"--fps"}, {"--fps", "x"}, {"a.xml", "b.xml"},
           {"--seed"}, {"--seed", "-1"}, {"--seed", "7x"}, {"--seed", "99999999999"},
           {"--scale", "0.4"}, {"--scale", "1.5"}, {"--scale", "0.7x"}, {"--scale", "nan"}})
    EXPECT_THROW(parseCommandLine(bad), std::invalid_argument);
}

TEST(ScreenSettings, OnlyTheExactTextTrueMeansWindowed) {
  TempDir dir;
  const char* texts[] = {"true", "True", "1", " true", "TRUE"};
  for (const char* text : texts) {
    dir.write("c.xml", std::string("<c><screen><x>1024</x><y>576</y><windowed>") + text +
                           "</windowed></screen></c>");
    CommandLine line;
    line.configFile = "c.xml";
    ScreenSettings settings = readScreenSettings(line);
    // Only the exact text true gives windowed; other cases, 1 and a leading space give false.
    EXPECT_EQ(settings.windowed, std::string(text) == "true") << text;
    EXPECT_EQ(settings.width, 1024);
    EXPECT_EQ(settings.height, 576);
    EXPECT_FALSE(settings.useLargestMode);
  }
  dir.write("c.xml", "<c><screen><x>1</x><y>1</y><windowed/></screen><network><probe/></network></c>");
  CommandLine withProbe;
  withProbe.configFile = "c.xml";
  EXPECT_EQ(readScreenSettings(withProbe).probeUrl, "");  // an empty address skips the probe

  // Without a file: 1280 x 720 at the largest display mode, full screen.
  ScreenSettings none = readScreenSettings(CommandLine{});
  EXPECT_TRUE(none.useLargestMode);
  EXPECT_FALSE(none.windowed);
  EXPECT_EQ(none.width, 1280);
  EXPECT_EQ(none.probeUrl, "http://www.example.com/");
}

TEST(CommandLine, FeedsOfOnesOwnComeFromTheWebOrAList) {
  const CommandLine line = parseCommandLine(
      {"--feed", "https://example.org/rss", "--feed", "HTTP://example.org/atom", "--feeds", "my.xml"});
  // The scheme is matched without regard to case: HTTP passes.
  EXPECT_EQ(line.feedUrls, (std::vector<std::string>{"https://example.org/rss", "HTTP://example.org/atom"}));
  EXPECT_EQ(line.feedList, "my.xml");
  // Rejected: schemes other than http and https, no scheme, a single slash and no host.
  for (auto bad : {"file:///etc/passwd", "ftp://example.org/x", "example.org/rss", "http:/x", "http://"})
    EXPECT_THROW(parseCommandLine({"--feed", bad}), std::invalid_argument) << bad;
}

TEST(CommandLine, LanguageTakesACode) {
  // The code is normalised: underscore to hyphen, lower case.
  EXPECT_EQ(parseCommandLine({"--language", "pt_BR"}).language, "pt-br");
  EXPECT_EQ(parseCommandLine({}).language, "");
  for (auto bad : {"", "english", "d e"})
    EXPECT_THROW(parseCommandLine({"--language", bad}), std::invalid_argument) << bad;
}

TEST(CommandLine, ScreenshotsTakeAShowTimeAndAFileAndMayRepeat) {
  // Time and file split at the first colon, so a file name may hold more colons.
  CommandLine line = parseCommandLine({"--screenshot", "0:first.png", "--screenshot", "1500:a:b.png"});
  ASSERT_EQ(line.screenshots.size(), 2u);
  EXPECT_EQ(line.screenshots[0].showTimeMs, 0u);
  EXPECT_EQ(line.screenshots[0].file, "first.png");
  EXPECT_EQ(line.screenshots[1].showTimeMs, 1500u);
  EXPECT_EQ(line.screenshots[1].file, "a:b.png");
  // Rejected: an empty time or file, no colon, a negative or exponent time, and a time too large.
  for (auto bad : {":x.png", "100:", "100", "-5:x.png", "1e3:x.png", "9999999999:x.png"})
    EXPECT_THROW(parseCommandLine({"--screenshot", bad}), std::invalid_argument) << bad;
}

TEST(FrameRateMeter, ReportsTheAverageAndTheSlowestWholeSecond) {
  FrameRateMeter meter;
  // Empty before any frame.
  EXPECT_EQ(meter.report(), "");
  uint32_t now = 5000;
  for (int i = 0; i < 30; ++i) meter.framePresented(now += 33);   // about 30 a second
  for (int i = 0; i < 10; ++i) meter.framePresented(now += 100);  // then 10 a second
  // Seconds from the first frame (5033): 30 frames, then 10 + 1, then unfinished.
  for (int i = 0; i < 30; ++i) meter.framePresented(now += 33);
  // From 5033 to 7980 is 2947 ms: 69 intervals over 2.947 s give 23.4 a second, and the 70 frames
  // span 2.9 s.
  EXPECT_EQ(meter.report(),
            "Frames: 70 in 2.9 s, 23.4 a second; the slowest second had 11; the longest frame "
            "took 100 ms.\n");
}
