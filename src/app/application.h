// The whole run of the program: start-up, the main loop, shutdown.
#pragma once

#include "app/command_line.h"

// Plays the show once; returns the process exit code.
int runApplication(const CommandLine& commandLine);
