/*
 * Runs the news pipeline without a display. It builds a NewsDesk with no texture manager,
 * configures it from the command line and subscribes it with no palette listener. It then loads
 * the canned lines and polls the downloads every 10 ms until none runs or waits. Finally it writes
 * the broadcast and prints the story count.
 */
#include "app/generate_only.h"

#include <cstdio>
#include <exception>

#include "app/news_desk.h"
#include "app/show_seed.h"
#include "platform/platform.h"

namespace {

constexpr const char* generatedFile = "data/generated.xml";
constexpr uint32_t pollMs = 10;

}  // namespace

int generateShowOnly(const CommandLine& commandLine) {
  try {
    NewsDesk desk(nullptr, chooseShowSeed(commandLine.seed));
    desk.setOnline(!commandLine.offline);
    desk.setShowLanguage(commandLine.language);
    if (!commandLine.feedList.empty()) desk.setFeedList(commandLine.feedList);
    desk.setFeedUrls(commandLine.feedUrls);
    desk.subscribe(nullptr);
    desk.loadLines();
    desk.startDownloads();
    // Every feed answers or falls back to its offline copy within its
    // transfer limit.
    do {
      platform::sleepMs(pollMs);
      desk.poll();
    } while (!desk.downloadsDone());
    // writeShow returns -1 when the file cannot be written, which becomes exit code 1.
    const int stories = desk.writeShow(generatedFile);
    if (stories < 0) {
      std::fprintf(stderr, "tavrin: could not write %s\n", generatedFile);
      return 1;
    }
    std::printf("%s: %d stories from %zu news events\n", generatedFile, stories,
                desk.news().events().size());
    return 0;
  } catch (const std::exception& error) {
    platform::showMessageBox("Exception caught", error.what());
    return 255;
  }
}
