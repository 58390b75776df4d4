// The diagnostic output of the whole system: standard error. Diagnostics
// (what the show is doing, step by step) are written only when asked for;
// notices (warnings, errors, the seed) always.
#pragma once

// Formats at most 1024 bytes (longer text is cut) and writes them to
// standard error as they stand, when diagnostics are on.
void debugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same, always written: a warning or an error the user should know of
// (whether the show goes on or not), or one of the few lines every run
// gives, such as its seed.
void noticePrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Diagnostics are on when switched on here (--verbose), or when the
// environment variable TAVRIN_VERBOSE is set to anything but "0" or empty.
void setDiagnostics(bool on);
bool diagnosticsOn();
