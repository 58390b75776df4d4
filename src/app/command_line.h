// The program's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  std::string configFile;  // empty: no configuration file
  bool help = false;
  bool version = false;
  bool headless = false;
  bool windowed = false;
  std::optional<std::pair<int, int>> size;
  int fps = 30;  // frames per second of the virtual clock in headless runs
};

// Parses the arguments (without the program name). Throws
// std::invalid_argument with a message for the user on a bad argument.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The text of --help.
std::string usageText();
