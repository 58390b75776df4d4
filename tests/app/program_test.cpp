// The tavrin program run as a user runs it, in a scratch directory holding a
// small data/ folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <cstdio>

#include "support/run_program.h"
#include "support/show_world.h"
#include "support/temp_dir.h"

namespace {

// Two parts of 200 each, the first with a type attribute and the second without, so both forms are
// read; several tests below use it as a parts file that loads.
const char* twoShortParts = R"(<?xml version="1.0"?>
<parts>
  <part type="default_part"><length>200</length></part>
  <part><length>200</length></part>
</parts>)";

// `command -v` exits with zero only when the program is found on PATH; window runs are skipped
// when it is not.
bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// Width and height from a PNG's header; 0 x 0 when the file is no PNG.
std::pair<int, int> pngSize(const std::string& bytes) {
  // A PNG starts with one byte followed by "PNG", so bytes 1 to 3 are compared; 24 bytes reach
  // past the width at offset 16 and the height at offset 20 of its header. Anything shorter or
  // different gives 0 x 0, which fails the size checks instead of reading past the end.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  // Four bytes read as one big-endian number, each passed through uint8_t first so that a byte
  // above 127 is not sign-extended: 00 00 00 C8 gives 200.
  auto big32 = [&](size_t at) {
    return int(uint8_t(bytes[at])) << 24 | int(uint8_t(bytes[at + 1])) << 16 |
           int(uint8_t(bytes[at + 2])) << 8 | int(uint8_t(bytes[at + 3]));
  };
  return {big32(16), big32(20)};
}

}  // namespace

// The same two short parts, played every way the program can be run; the
// first frame's screenshot shows the screen size that took effect.
TEST(Program, PlaysThePartsAndEndsInEveryKindOfRun) {
  // Per case: the trace text, the command line, a command put in front of the program, an optional
  // config.xml and feeds.xml, and the size the first screenshot must have, 200 x 120 unless given.
  struct Case {
    const char* what;
    const char* arguments;
    const char* prefix = "";
    const char* config = nullptr;
    const char* feeds = nullptr;
    std::pair<int, int> screen{200, 120};
  };
  const Case cases[] = {
      {"headless", "--headless --offline --size 200x120"},
      {"a palette feed that brings nothing does not hold the show",
       "--headless --offline --size 200x120", "", nullptr,
       "<feeds><feed><id>main_0</id><url>http://127.0.0.1:9/feed</url>"
       "<offline>data/offline/main_0.xml</offline></feed>"
       "<feed><id>kuler</id><url>http://127.0.0.1:9/none</url></feed></feeds>"},
      {"a configuration file sets the screen", "--headless --offline config.xml", "",
       "<config><screen><x>320</x><y>180</y><windowed>TRUE</windowed></screen></config>",
       nullptr, {320, 180}},
      {"a window under Xvfb", "--offline --windowed --size 200x120", "xvfb-run -a"},  // last
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // GTEST_SKIP returns from the whole test, so any case after this one would go unchecked; the
    // cases without a prefix have already run by then.
    if (*c.prefix && !haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed: no window run";
    TempDir dir;
    writeQuietWorld(dir);
    dir.write("data/parts.xml", twoShortParts);
    if (c.config) dir.write("config.xml", c.config);
    if (c.feeds) dir.write("data/feeds.xml", c.feeds);
    // --verbose puts the state and end lines counted below into the output, and the screenshot at
    // 0 ms holds the first frame, whose size shows which screen setting took effect.
    const ProgramRun run =
        runProgram(std::string(c.arguments) + " --verbose --screenshot 0:first.png", c.prefix);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Each of the two parts begins and ends once, and the show signals its end once.
    EXPECT_EQ(occurrences(run.output, "Begin state: 0x"), 2u) << run.output;
    EXPECT_EQ(occurrences(run.output, "End state: 0x"), 2u) << run.output;
    EXPECT_EQ(occurrences(run.output, "Demo signaled end."), 1u) << run.output;
    EXPECT_EQ(pngSize(dir.read("first.png")), c.screen);
  }
}

TEST(Program, BadDataEndsWithTheExceptionBoxAndExitCode255) {
  struct Case {
    const char* parts;
    const char* config;
    const char* message;
    // The broken file gets the text "<top><child>": two tags opened and never closed.
    const char* brokenFile = nullptr;  // under data/, cut off after its first tag
  } cases[] = {
      {"<parts><part>", nullptr, "Exception caught: File:data/parts.xml\n\""},
      {nullptr, nullptr, "Exception caught: File:data/parts.xml\n\"Failed to open file\" on line: 0"},
      {"<show/>", nullptr, "Exception caught: PartManager : Invalid XML for part definition."},
      {R"(<parts><part type="Fade"/></parts>)", nullptr,
       "Exception caught: Layers : Unknown layer type: Fade"},
      {twoShortParts, "<c><screen><x>640</x><y>480</y></screen></c>",
       "Exception caught: Node not found: windowed"},
      {twoShortParts, "<c><screen>", "Exception caught: File:config.xml\n"},
      {twoShortParts, nullptr, "Exception caught: File:data/lines.xml\n", "lines.xml"},
      {twoShortParts, nullptr, "Exception caught: File:data/studio.xml\n", "studio.xml"},
      {twoShortParts, nullptr, "Exception caught: File:data/voices.xml\n", "voices.xml"},
  };
  // Each case starts from a fresh quiet world. With no parts text, no parts.xml is written here,
  // and the expected message is then the one for a file that fails to open.
  for (const Case& c : cases) {
    TempDir dir;
    writeQuietWorld(dir);
    if (c.parts) dir.write("data/parts.xml", c.parts);
    if (c.config) dir.write("config.xml", c.config);
    if (c.brokenFile) dir.write(std::string("data/") + c.brokenFile, "<top><child>");
    // config.xml is passed on the command line only when the case wrote one; every case must end
    // with exit code 255 and its exception text.
    ProgramRun run = runProgram(c.config ? "--headless --offline config.xml" : "--headless --offline");
    EXPECT_EQ(run.exitCode, 255) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
}

TEST(Program, AMissingPictureAndACacheThatCannotBeWrittenDoNotStopTheShow) {
  TempDir dir;
  writeQuietWorld(dir);
  dir.write("data/parts.xml", twoShortParts);
  dir.write("data/offline/main_0.xml",
            "<rss version=\"2.0\"><channel><title>Desk</title><item><title>Gone</title>"
            "<description>The picture of this story was never there.</description>"
            "<enclosure url=\"data/pictures/missing.jpg\" type=\"image/jpeg\"/></item>"
            "</channel></rss>");
  // A plain file sits where the picture cache would be created, so the cache cannot be made there;
  // the show must still end with code 0 and only report the missing picture.
  dir.write("cache", "a file where the picture cache would go");
  const ProgramRun run = runProgram("--headless --offline --size 160x90");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Could not read data/pictures/missing.jpg"), std::string::npos)
      << run.output;
}

// The part has no length of its own, only a speech layer.
TEST(Program, APartWithoutLengthLastsAsLongAsItsVoice) {
  TempDir dir;
  writeQuietWorld(dir);
  dir.write("data/parts.xml", R"(<parts><part>
    <layer type="speech"><speaker>anchor</speaker>
      <text>Good evening, and welcome to the news. Here is what happened today.</text></layer>
  </part></parts>)");
  // The two screenshot times bracket the part: one early in the speech, one long after it.
  const ProgramRun run = runProgram(
      "--headless --offline --verbose --size 160x90 --screenshot 1500:during.png "
      "--screenshot 20000:after.png");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The one speech layer is spoken exactly once.
  EXPECT_EQ(occurrences(run.output, "Speak!"), 1u) << run.output;
  // Still speaking at a second and a half, done long before twenty.
  EXPECT_NE(run.output.find("Screenshot during.png at"), std::string::npos) << run.output;
  // A screenshot whose time never came is reported as not taken; here that proves the show ended
  // before 20000 ms although no length was given.
  EXPECT_NE(run.output.find("Screenshot after.png at 20000 ms not taken"), std::string::npos)
      << run.output;
}

TEST(Program, GenerateOnlyWritesTheSameBroadcastForTheSameSeed) {
  TempDir dir;
  writeQuietWorld(dir);
  // The shipped feed list and offline copies replace the quiet world's, so generation has real
  // stories to choose from.
  std::filesystem::copy(TAVRIN_DATA_DIR "/feeds.xml", dir.path() / "data/feeds.xml",
                        std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy(TAVRIN_DATA_DIR "/offline", dir.path() / "data/offline",
                        std::filesystem::copy_options::overwrite_existing |
                            std::filesystem::copy_options::recursive);
  auto generate = [&](const std::string& seed) {
    // --generate-only writes data/generated.xml and exits; the seed argument is left out when the
    // seed is empty.
    const ProgramRun run =
        runProgram("--generate-only --offline" + (seed.empty() ? "" : " --seed " + seed));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // rfind at position 0 only matches a prefix: the output must begin with "Seed " and the seed,
    // so an empty seed checks only "Seed ".
    EXPECT_EQ(run.output.rfind("Seed " + seed, 0), 0u) << run.output;
    EXPECT_NE(run.output.find("data/generated.xml: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" stories from "), std::string::npos) << run.output;
    return dir.read("data/generated.xml");
  };
  const std::string seven = generate("7");
  EXPECT_NE(seven.find("<part id=\"bye\" type=\"studio\">"), std::string::npos);
  // The same seed twice must give the same file byte for byte, and another seed a different one.
  EXPECT_EQ(generate("7"), seven);
  EXPECT_NE(generate("8"), seven);
  // Without a seed, every show is another.
  EXPECT_NE(generate(""), generate(""));
  // The offline copies are left as they were.
  std::ifstream shipped(TAVRIN_DATA_DIR "/offline/main_0.xml", std::ios::binary);
  // The offline copy is compared with the shipped file byte for byte, so generating does not
  // rewrite the copies it reads.
  EXPECT_EQ(dir.read("data/offline/main_0.xml"),
            std::string(std::istreambuf_iterator<char>(shipped), {}));
}

TEST(Program, AFeedListOfOnesOwnIsPlayedInsteadOfTheShippedOne) {
  TempDir dir;
  writeQuietWorld(dir);
  dir.write("mine.xml",
            "<feeds><feed><id>world</id><url>http://127.0.0.1:9/w</url><offline>w.xml</offline></feed>"
            "<feed><id>science</id><url>http://127.0.0.1:9/s</url><offline>s.xml</offline></feed></feeds>");
  dir.write("w.xml", "<rss version=\"2.0\"><channel><title>W</title><item><title>Oslo</title>"
                     "<description>Oslo opened a bridge.</description></item></channel></rss>");
  // The second feed is Atom rather than RSS, so both formats are read through one feed list.
  dir.write("s.xml", "<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>S</title><entry><title>Comet"
                     "</title><summary>A comet passed Mars</summary></entry></feed>");
  const ProgramRun run = runProgram("--generate-only --offline --seed 1 --feeds mine.xml");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // One story from each of the two feeds.
  EXPECT_NE(run.output.find("2 stories from 2 news events"), std::string::npos) << run.output;
  const std::string show = dir.read("data/generated.xml");
  // Each title word is followed by an escaped closing emph tag in the generated file, so both
  // stories made it into the show's text.
  EXPECT_NE(show.find("Oslo&lt;/emph&gt;"), std::string::npos) << show;
  EXPECT_NE(show.find("Mars&lt;/emph&gt;"), std::string::npos) << show;

  const ProgramRun refused = runProgram("--generate-only --feed file:///etc/passwd");
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.output.find("--feed takes an http:// or https:// address: file:///etc/passwd"),
            std::string::npos) << refused.output;
}

// The stories a looping show's rounds told, round by round, from its
// diagnostics.
std::vector<std::set<std::string>> storiesByRound(const std::string& output) {
  // Index 0 holds round 1; the vector grows to the highest round number seen, so "Round 2 told:
  // Oslo" alone gives two sets, the first empty and the second holding Oslo.
  std::vector<std::set<std::string>> rounds;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    int round = 0;
    char title[200] = {};
    // Lines that do not match, or give a round below 1, are skipped; %199 keeps the title within
    // the 200-byte buffer with room for its terminating zero.
    if (std::sscanf(line.c_str(), "Round %d told: %199[^\n]", &round, title) != 2 || round < 1) continue;
    if (rounds.size() < size_t(round)) rounds.resize(size_t(round));
    rounds[size_t(round) - 1].insert(title);
  }
  return rounds;
}

TEST(Program, LoopingRoundsTellWhatTheLastDidNotAndSayWhenNothingIsNew) {
  TempDir dir;
  writeQuietWorld(dir);
  dir.write("data/parts.xml", twoShortParts);
  // Shuffled generation with two story slots.
  dir.write("data/gen_cfg.xml", "<generator><shuffle>1</shuffle><stories>2</stories></generator>");
  dir.write("mine.xml", "<feeds><feed><id>w</id><url>http://127.0.0.1:9/w</url><offline>w.xml</offline></feed></feeds>");
  // A story known by its guid, one by its link, one by its words alone.
  dir.write("w.xml", "<rss version=\"2.0\"><channel><title>W</title>"
                     "<item><title>Oslo</title><guid>urn:1</guid><description>Oslo opened a bridge.</description></item>"
                     "<item><title>Bergen</title><link>http://example.org/b</link>"
                     "<description>Bergen had sun.</description></item>"
                     "<item><title>Narvik</title><description>Narvik got a train.</description></item>"
                     "</channel></rss>");
  // Three rounds from one feed of three stories: each round reads the feeds again before it
  // starts, except the first.
  const ProgramRun run = runProgram("--headless --offline --seed 1 --feeds mine.xml --rounds 3 --verbose --size 64x36");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(occurrences(run.output, "Demo signaled end."), 3u) << run.output;
  // Three rounds mean two rereads of the feeds.
  EXPECT_EQ(occurrences(run.output, "reading the feeds again"), 2u) << run.output;
  const auto rounds = storiesByRound(run.output);
  ASSERT_EQ(rounds.size(), 3u) << run.output;
  // Two story slots leave room for one story a round: each round tells one
  // the round before did not.
  for (size_t round = 0; round < rounds.size(); ++round) {
    SCOPED_TRACE(round + 1);
    EXPECT_EQ(rounds[round].size(), 1u);
    if (round > 0) {
      for (const std::string& story : rounds[round]) EXPECT_FALSE(rounds[round - 1].count(story)) << story;
    }
  }
  // While each round still has a new story, the generated show holds no "since" wording; the
  // second run below, with nothing new, does.
  EXPECT_EQ(dir.read("data/generated.xml").find("since"), std::string::npos);

  // One story, twice: the second round has nothing new, and says so.
  dir.write("w.xml", "<rss version=\"2.0\"><channel><title>W</title><item><title>Oslo</title>"
                     "<description>Oslo opened a bridge.</description></item></channel></rss>");
  const ProgramRun again = runProgram("--headless --offline --seed 1 --feeds mine.xml --rounds 2 --verbose --size 64x36");
  EXPECT_EQ(again.exitCode, 0) << again.output;
  const auto repeated = storiesByRound(again.output);
  ASSERT_EQ(repeated.size(), 2u) << again.output;
  // With only one story the second round tells it again, and the show says that nothing is new
  // since the last round.
  EXPECT_EQ(repeated[1], std::set<std::string>{"Oslo"});
  const std::string show = dir.read("data/generated.xml");
  EXPECT_TRUE(show.find("since our last round") != std::string::npos ||
              show.find("since we last spoke") != std::string::npos)
      << show;
}

TEST(Program, HelpVersionAndBadArguments) {
  ProgramRun help = runProgram("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
  ProgramRun version = runProgram("--version");
  EXPECT_EQ(version.exitCode, 0);
  // The version line must begin with "tavrin ".
  EXPECT_EQ(version.output.rfind("tavrin ", 0), 0u);
  ProgramRun bad = runProgram("--frobnicate");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.output.find("unknown option --frobnicate"), std::string::npos);
}

TEST(Program, ScreenshotsAreWrittenAtTheBackBufferSizeInBothKindsOfRun) {
  // The same checks headless and in a window; a missing xvfb-run skips only after the headless
  // pass has run.
  for (const std::string prefix : {"", "xvfb-run -a"}) {
    if (!prefix.empty() && !haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed: no window run";
    TempDir dir;
    writeQuietWorld(dir);
    dir.write("data/parts.xml", "<parts><part><length>400</length></part></parts>");
    std::string mode = prefix.empty() ? "--headless --offline" : "--windowed --offline";
    // The screenshot times are given out of order, 300 before 0, and one lies past the 400-long
    // part.
    ProgramRun run = runProgram(mode + " --size 200x120 --screenshot 300:late.png "
                                       "--screenshot 0:first.png --screenshot 5000:never.png",
                                prefix);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Both screenshots must have the size from --size, whether the frame came from a window or
    // not.
    EXPECT_EQ(pngSize(dir.read("first.png")), std::make_pair(200, 120)) << prefix;
    EXPECT_EQ(pngSize(dir.read("late.png")), std::make_pair(200, 120)) << prefix;
    // The part ends before 5000 ms, so that screenshot is reported as not taken, and the run still
    // exits with 0.
    EXPECT_NE(run.output.find("Screenshot never.png at 5000 ms not taken"), std::string::npos);
  }
  TempDir dir;
  writeQuietWorld(dir);
  dir.write("data/parts.xml", "<parts><part><length>400</length></part></parts>");
  // A screenshot path whose folders do not exist ends the run with exit code 1 and names the file
  // it could not write.
  ProgramRun unwritable = runProgram("--headless --offline --screenshot 0:no/such/dir/x.png");
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_NE(unwritable.output.find("Could not write no/such/dir/x.png."), std::string::npos);
}
