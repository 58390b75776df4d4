/*
 * Parses paint_look's command line into LookOptions. Arguments not starting with "--" are input
 * files, and every option takes the next argument as its value. The first unknown or unreadable
 * option stops parsing with a message in `error`. Number lists are read by readNumbers and text
 * options by readText. The camera defaults are set before the loop, so a later --camera replaces
 * them; the other defaults come from LookOptions.
 */
#include "look_options.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

const char* const lookUsage =
    "usage: paint_look [options] FILE.xml...\n"
    "Paints scene files (root \"scene\") and stroke-object files (root\n"
    "\"stroke_object_group\") on the canvas and writes the screen as a PNG.\n"
    "Run from the directory that holds data/.\n"
    "  --out FILE.png           the picture (default paint_look.png)\n"
    "  --size WxH               screen size (default 1280x720)\n"
    "  --camera P,D,U           position, direction and up, three numbers each\n"
    "                           (default 0,0,-2,0,0,1,0,1,0)\n"
    "  --text X,Y,Z,S,#AARRGGBB,TEXT\n"
    "                           text in the stroke font at pen (X,Y,Z), scale S;\n"
    "                           may be repeated\n"
    "  --phases P0,P1           the canvas grain's noise phases (default 0,0)\n"
    "  --rotation R             the canvas's rotation clock (default 0)\n";

namespace {

// Exactly `count` comma-separated numbers.
bool readNumbers(const std::string& text, float* values, int count) {
  // Every number but the last must be followed directly by a comma, and the last must end the
  // text: "1, 2" passes, while "1 ,2", "1,2," and "1,2 " fail.
  std::istringstream in(text);
  for (int i = 0; i < count; ++i) {
    if (!(in >> values[i])) return false;
    if (i + 1 < count && in.get() != ',') return false;
  }
  return in.peek() == std::char_traits<char>::eof();
}

// The first five commas split off x, y, z, scale and colour, and everything after the fifth is the
// text, which may itself hold commas or be empty: "0,0,0,1,#FF000000,a,b" gives the text "a,b".
bool readText(const std::string& text, LookText& look) {
  size_t position = 0;
  std::string fields[5];
  for (std::string& field : fields) {
    const size_t comma = text.find(',', position);
    if (comma == std::string::npos) return false;
    field = text.substr(position, comma - position);
    position = comma + 1;
  }
  look.text = text.substr(position);
  float numbers[4];
  for (int i = 0; i < 4; ++i) {
    char* end = nullptr;
    numbers[i] = std::strtof(fields[i].c_str(), &end);
    // strtof must use up the whole field. An empty field is rejected on its own test, because it
    // would leave `end` at the terminator and pass the other check.
    if (fields[i].empty() || *end) return false;
  }
  look.x = numbers[0];
  look.y = numbers[1];
  look.z = numbers[2];
  look.scale = numbers[3];
  unsigned colour = 0;
  // The colour must be '#' and eight more characters, read as hexadecimal AARRGGBB.
  if (fields[4].size() != 9 || fields[4][0] != '#' ||
      std::sscanf(fields[4].c_str() + 1, "%8X", &colour) != 1)
    return false;
  look.colour = colour;
  return true;
}

}  // namespace

bool parseLookOptions(int argc, char** argv, LookOptions& options, std::string& error) {
  options.camera.p = {0, 0, -2};
  options.camera.d = {0, 0, 1};
  options.camera.u = {0, 1, 0};
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.rfind("--", 0) != 0) {
      options.inputs.push_back(argument);
      continue;
    }
    // An option at the end of the line fails here, before its name is looked at, so an unknown
    // last option is reported as needing a value.
    if (i + 1 >= argc) {
      error = argument + " needs a value";
      return false;
    }
    const std::string value = argv[++i];
    bool good = true;
    if (argument == "--out") {
      options.output = value;
    } else if (argument == "--size") {
      // Both sides must lie in 1..8192: "1280x720" sets both, and "1280" fails because sscanf then
      // returns 1.
      good = std::sscanf(value.c_str(), "%dx%d", &options.width, &options.height) == 2 &&
             options.width > 0 && options.height > 0 && options.width <= 8192 &&
             options.height <= 8192;
    } else if (argument == "--camera") {
      float v[9];
      good = readNumbers(value, v, 9);
      if (good) {
        options.camera.p = {v[0], v[1], v[2]};
        options.camera.d = {v[3], v[4], v[5]};
        options.camera.u = {v[6], v[7], v[8]};
      }
    } else if (argument == "--text") {
      LookText text;
      good = readText(value, text);
      if (good) options.texts.push_back(text);
    } else if (argument == "--phases") {
      float v[2];
      good = readNumbers(value, v, 2);
      if (good) {
        options.noisePhase0 = v[0];
        options.noisePhase1 = v[1];
      }
    } else if (argument == "--rotation") {
      // The rotation is read as a list of exactly one number.
      good = readNumbers(value, &options.rotationClock, 1);
    } else {
      error = "unknown option " + argument;
      return false;
    }
    if (!good) {
      error = "cannot read " + argument + " " + value;
      return false;
    }
  }
  // Texts alone are enough to paint.
  if (options.inputs.empty() && options.texts.empty()) {
    error = "nothing to paint";
    return false;
  }
  return true;
}
