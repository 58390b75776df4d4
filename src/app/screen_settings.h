// The size and mode of the show's screen, from the configuration file and
// the command line.
#pragma once

#include <string>

#include "app/command_line.h"

struct ScreenSettings {
  int width = 1280;
  int height = 720;
  bool windowed = false;
  // No configuration file: full screen at the largest display mode.
  bool useLargestMode = true;
  // The address the network check asks at start-up; empty skips it.
  std::string probeUrl = "http://www.example.com/";
  // How long the start-up waits for the first news while feeds still load.
  int newsWaitSeconds = 60;
  // How long it waits for the other feeds once the first news has come.
  int newsDeadlineSeconds = 10;
};

// Reads "screen.x", "screen.y" and "screen.windowed" (only the exact text
// "true" means windowed) when a configuration file is given, and the
// optional "network.probe", "network.newsWait" and "network.newsDeadline"
// (seconds); then applies --size and --windowed. Throws the configuration file's errors.
ScreenSettings readScreenSettings(const CommandLine& commandLine);
