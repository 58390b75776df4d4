// The tavrin program run as a user runs it, in a scratch directory holding a
// small data/ folder.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

const char* twoShortParts = R"(<?xml version="1.0"?>
<parts>
  <part type="default_part"><length>200</length></part>
  <part><length>200</length></part>
</parts>)";

void expectShowPlayedTwoParts(const ProgramRun& run) {
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(occurrences(run.output, "Begin state: 0x"), 2u) << run.output;
  EXPECT_EQ(occurrences(run.output, "End state: 0x"), 2u) << run.output;
  EXPECT_EQ(occurrences(run.output, "Demo signaled end."), 1u) << run.output;
}

}  // namespace

TEST(Program, HeadlessPlaysThePartsAndEnds) {
  TempDir dir;
  dir.write("data/parts.xml", twoShortParts);
  expectShowPlayedTwoParts(runProgram("--headless"));
}

TEST(Program, AWindowRunUnderXvfbPlaysTheSame) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  TempDir dir;
  dir.write("data/parts.xml", twoShortParts);
  expectShowPlayedTwoParts(runProgram("--windowed --size 320x240", "xvfb-run -a"));
}

TEST(Program, BadDataEndsWithTheExceptionBoxAndExitCode255) {
  struct Case {
    const char* parts;
    const char* config;
    const char* message;
  } cases[] = {
      {"<parts><part>", nullptr, "Exception caught: File:data/parts.xml\n\""},
      {nullptr, nullptr, "Exception caught: File:data/parts.xml\n\"Failed to open file\" on line: 0"},
      {"<show/>", nullptr, "Exception caught: PartManager : Invalid XML for part definition."},
      {R"(<parts><part type="Fade"/></parts>)", nullptr,
       "Exception caught: Layers : Unknown layer type: Fade"},
      {twoShortParts, "<c><screen><x>640</x><y>480</y></screen></c>",
       "Exception caught: Node not found: windowed"},
      {twoShortParts, "<c><screen>", "Exception caught: File:config.xml\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    if (c.parts) dir.write("data/parts.xml", c.parts);
    if (c.config) dir.write("config.xml", c.config);
    ProgramRun run = runProgram(c.config ? "--headless config.xml" : "--headless");
    EXPECT_EQ(run.exitCode, 255) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
}

TEST(Program, AConfigurationFileSetsTheScreen) {
  TempDir dir;
  dir.write("data/parts.xml", twoShortParts);
  dir.write("config.xml",
            "<config><screen><x>640</x><y>360</y><windowed>TRUE</windowed></screen></config>");
  expectShowPlayedTwoParts(runProgram("--headless config.xml"));
}

TEST(Program, HelpVersionAndBadArguments) {
  ProgramRun help = runProgram("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
  ProgramRun version = runProgram("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.output.rfind("tavrin ", 0), 0u);
  ProgramRun bad = runProgram("--frobnicate");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.output.find("unknown option --frobnicate"), std::string::npos);
}
