#include "app/command_line.h"

#include <stdexcept>

namespace {

int parsePositive(const std::string& text, const std::string& what) {
  size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || value <= 0)
    throw std::invalid_argument(what + " must be a positive whole number: " + text);
  return value;
}

std::pair<int, int> parseSize(const std::string& text) {
  size_t x = text.find('x');
  if (x == std::string::npos) throw std::invalid_argument("--size takes WIDTHxHEIGHT: " + text);
  return {parsePositive(text.substr(0, x), "--size width"),
          parsePositive(text.substr(x + 1), "--size height")};
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= arguments.size()) throw std::invalid_argument(argument + " needs a value");
      return arguments[++i];
    };
    if (argument == "--help" || argument == "-h") line.help = true;
    else if (argument == "--version") line.version = true;
    else if (argument == "--headless") line.headless = true;
    else if (argument == "--windowed") line.windowed = true;
    else if (argument == "--size") line.size = parseSize(value());
    else if (argument == "--fps") line.fps = parsePositive(value(), "--fps");
    else if (!argument.empty() && argument[0] == '-')
      throw std::invalid_argument("unknown option " + argument + " (see --help)");
    else if (!line.configFile.empty())
      throw std::invalid_argument("only one configuration file may be given: " + argument);
    else line.configFile = argument;
  }
  return line;
}

std::string usageText() {
  return R"(Usage: tavrin [options] [CONFIG.xml]

Plays the painted news show once and ends; Escape ends it early.

  CONFIG.xml      configuration file with screen.x, screen.y and screen.windowed;
                  without one the show plays full screen at the largest display mode
  --windowed      play in a window instead of full screen
  --size WxH      window and back-buffer size in pixels (overrides the file)
  --headless      no window: draw off screen with a virtual clock that advances
                  1000/FPS ms per frame, as fast as the machine allows
  --fps N         frames per second of the virtual clock (default 30)
  --version       print the version and exit
  --help          print this text and exit

The program reads everything from data/ in the working directory.
)";
}
