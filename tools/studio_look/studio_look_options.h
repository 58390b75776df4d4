// The command line of studio_look.
#pragma once

#include <string>
#include <vector>

struct StudioLookOptions {
  std::vector<std::string> cameras;  // camera files; each makes one picture
  std::string outDirectory = ".";
  std::string keyword = "ZURICH";
  std::string picture = "data/pictures/lighthouse.png";
  std::string speaker = "anchor";
  int viseme = 1;
  double atMs = -1;  // where on each path; -1: its middle
  int frames = 45;   // painted before the picture is taken: the trails grow
  int width = 1280;
  int height = 720;
  float scale = 1.0f;  // share of the canvas painted
};

// False, with the reason in `error`, for a command line that does not read.
bool parseStudioLookOptions(int argc, char** argv, StudioLookOptions& options, std::string& error);

extern const char* const studioLookUsage;
