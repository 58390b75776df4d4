/*
 * Starts from the struct's defaults, overlays the configuration file when one is named, then lets
 * --size and --windowed override. Any of these turns off the largest display mode.
 */
#include "app/screen_settings.h"

#include <algorithm>

#include "serializer/config.h"

ScreenSettings readScreenSettings(const CommandLine& commandLine) {
  ScreenSettings settings;
  if (!commandLine.configFile.empty()) {
    Config config;
    config.setFileName(commandLine.configFile);
    config.load();
    // The screen keys are read unconditionally once a file is named, unlike the network keys,
    // which are read only when present.
    settings.width = config.getInt("screen.x");
    settings.height = config.getInt("screen.y");
    settings.windowed = config.getString("screen.windowed") == "true";
    settings.useLargestMode = false;
    if (config.has("network.probe")) settings.probeUrl = config.getString("network.probe");
    // Negative waits from the file are raised to zero.
    if (config.has("network.newsWait"))
      settings.newsWaitSeconds = std::max(config.getInt("network.newsWait"), 0);
    if (config.has("network.newsDeadline"))
      settings.newsDeadlineSeconds = std::max(config.getInt("network.newsDeadline"), 0);
  }
  if (commandLine.size) {
    settings.width = commandLine.size->first;
    settings.height = commandLine.size->second;
    settings.useLargestMode = false;
  }
  if (commandLine.windowed) {
    settings.windowed = true;
    settings.useLargestMode = false;
  }
  return settings;
}
