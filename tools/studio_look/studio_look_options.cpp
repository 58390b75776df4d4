/*
 * Parses the command line into StudioLookOptions. Any argument not starting with "--" is a camera
 * file. Every option takes the next argument as its value and is checked against its range. The
 * first unknown option or bad value stops parsing with a message in `error`. A line with no camera
 * file fails too.
 */
#include "studio_look_options.h"

#include <cstdio>
#include <cstdlib>

const char* const studioLookUsage =
    "usage: studio_look [options] CAMERA.xml...\n"
    "Paints the studio of data/studio.xml as the show does (desk, trails, the\n"
    "ring of arcs, the headline, the picture board, the speaker's mouth) from\n"
    "each camera file and writes one PNG per file, named after it; prints the\n"
    "dabs each shot paints. Run from the repository root.\n"
    "  --out-dir DIR        where the pictures go (default .)\n"
    "  --keyword WORD       the headline (default ZURICH)\n"
    "  --picture FILE       the board's picture (default data/pictures/lighthouse.png)\n"
    "  --speaker ID         whose mouth moves: anchor or commentator (default anchor)\n"
    "  --viseme N           the mouth shape 0-21 (default 1, open)\n"
    "  --at MS              the time on each camera path (default its middle)\n"
    "  --frames N           frames painted first, so the trails grow (default 45)\n"
    "  --size WxH           picture size (default 1280x720)\n"
    "  --scale S            share of the canvas painted, 0.5 to 1 (default 1)\n";

namespace {

// Base-10 text only. It is rejected when empty, when characters follow the number ("12x" leaves
// end at 'x'), or when out of [low, high]. On failure `value` is left unchanged.
bool readInt(const std::string& text, int& value, int low, int high) {
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end || number < low || number > high) return false;
  value = static_cast<int>(number);
  return true;
}

}  // namespace

bool parseStudioLookOptions(int argc, char** argv, StudioLookOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    // rfind with position 0 only tests for a "--" prefix, so a single dash such as "-v" counts as
    // a camera file.
    if (argument.rfind("--", 0) != 0) {
      options.cameras.push_back(argument);
      continue;
    }
    // An option given as the last argument has no value to take.
    if (i + 1 >= argc) {
      error = argument + " needs a value";
      return false;
    }
    const std::string value = argv[++i];
    bool good = true;
    if (argument == "--out-dir") options.outDirectory = value;
    else if (argument == "--keyword") options.keyword = value;
    else if (argument == "--picture") options.picture = value;
    else if (argument == "--speaker") options.speaker = value;
    else if (argument == "--viseme") good = readInt(value, options.viseme, 0, 21);
    else if (argument == "--frames") good = readInt(value, options.frames, 1, 10000);
    else if (argument == "--at") {
      // Read as whole milliseconds, up to one hour (3600000), then stored in the double atMs;
      // without --at it stays -1, the path's middle.
      int ms = 0;
      good = readInt(value, ms, 0, 3600000);
      options.atMs = ms;
    } else if (argument == "--size") {
      // Both numbers must be read: "1920x1080" gives 2, "1920" gives 1 and fails.
      good = std::sscanf(value.c_str(), "%dx%d", &options.width, &options.height) == 2 &&
             options.width > 0 && options.height > 0;
    } else if (argument == "--scale") {
      char* end = nullptr;
      // The parsed scale is stored before it is checked; a bad one still returns false through
      // `good`.
      options.scale = std::strtof(value.c_str(), &end);
      good = !value.empty() && !*end && options.scale >= 0.5f && options.scale <= 1.0f;
    } else {
      error = "unknown option " + argument;
      return false;
    }
    if (!good) {
      error = "bad value for " + argument + ": " + value;
      return false;
    }
  }
  if (options.cameras.empty()) error = "no camera file given";
  return !options.cameras.empty();
}
