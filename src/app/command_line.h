// The program's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// --screenshot MS:FILE.png: the frame presented at show time MS, as a PNG.
struct ScreenshotRequest {
  uint32_t showTimeMs = 0;
  std::string file;
};

struct CommandLine {
  std::string configFile;  // empty: no configuration file
  bool help = false;
  bool version = false;
  bool headless = false;
  bool windowed = false;
  bool offline = false;  // no network: offline copies and cached pictures only
  bool generateOnly = false;  // write data/generated.xml and exit
  // Seeds the show's random choices (content, news order, canned lines);
  // none: a seed drawn from the system's entropy, so every show differs.
  std::optional<uint32_t> seed;
  // --feeds FILE: a feed list instead of data/feeds.xml; --feed URL (any
  // number): these feeds instead of any list.
  std::string feedList;
  std::vector<std::string> feedUrls;
  // --language CODE: the language of the show's own lines; empty: the
  // commonest language of its stories.
  std::string language;
  std::optional<std::pair<int, int>> size;
  // --scale S: the share of the canvas painted, 0.5 to 1; none: as many
  // pixels across as the screen shows, and in a window less while frames
  // are slow.
  std::optional<float> renderScale;
  // Frames per second of the virtual clock in headless runs; none: 30, or
  // 20 for a live channel.
  std::optional<int> fps;
  std::vector<ScreenshotRequest> screenshots;  // in the order given
  // --record FILE.mp4: a headless run written to a video file; empty: none.
  std::string record;
  bool subtitles = true;  // of a recording
  // --loop: after the goodbye, the feeds are read again and a new broadcast
  // plays; rounds 0: for ever, else that many (--rounds N, which loops).
  bool loop = false;
  int rounds = 0;
  // --live DIR: the show as a live channel (HTTP Live Streaming) in DIR,
  // headless and paced to real time; empty: none.
  std::string live;
  // --serve [HOST:]PORT: serves the channel and its page over HTTP; the
  // host defaults to the loopback.
  std::optional<std::pair<std::string, int>> serve;
  bool verbose = false;  // diagnostics on standard error
};

// Parses the arguments (without the program name). Throws
// std::invalid_argument with a message for the user on a bad argument.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The text of --help.
std::string usageText();
