// The command line of paint_look.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "timeline/waypoint.h"

// A line of text in the stroke font.
struct LookText {
  float x = 0, y = 0, z = 0;
  float scale = 1;
  uint32_t colour = 0xFF000000;
  std::string text;
};

struct LookOptions {
  std::vector<std::string> inputs;
  std::vector<LookText> texts;
  Waypoint camera;
  int width = 1280;
  int height = 720;
  std::string output = "paint_look.png";
  float noisePhase0 = 0;
  float noisePhase1 = 0;
  float rotationClock = 0;
};

// False, with the reason in `error`, for a command line that does not read.
bool parseLookOptions(int argc, char** argv, LookOptions& options, std::string& error);

extern const char* const lookUsage;
