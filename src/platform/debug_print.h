// The diagnostic output of the whole system: standard error.
#pragma once

// Formats at most 1024 bytes (longer text is cut) and writes them to
// standard error as they stand.
void debugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
