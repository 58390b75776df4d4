// --generate-only: the feeds in, the broadcast written to data/generated.xml,
// no display and no show.
#pragma once

#include "app/command_line.h"

// Prints the file's path and the number of stories on standard output;
// returns the process exit code (0, 1 when the file cannot be written, 255
// for a bad data file).
int generateShowOnly(const CommandLine& commandLine);
