/*
 * Parses the arguments, then either ends early for help or version, or hands over to the headless
 * generator or the full application and returns that path's exit code.
 */
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"
#include "app/generate_only.h"
#include "platform/debug_print.h"

int main(int argc, char** argv) {
  CommandLine commandLine;
  try {
    commandLine = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "tavrin: %s\n", error.what());
    // Exit code 2 marks a bad command line, distinct from generate-only's 1 and 255.
    return 2;
  }
  if (commandLine.help) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }
  if (commandLine.version) {
    std::printf("tavrin %s\n", TAVRIN_VERSION);
    return 0;
  }
  setDiagnostics(commandLine.verbose);
  if (commandLine.generateOnly) return generateShowOnly(commandLine);
  return runApplication(commandLine);
}
