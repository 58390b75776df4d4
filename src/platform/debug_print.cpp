/*
 * Formats printf-style text into a 1024-byte buffer and writes it to standard error, flushed at
 * once; debugPrint does so only while the shared diagnostics flag is on, noticePrint always.
 */
#include "platform/debug_print.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool verboseByEnvironment() {
  const char* value = std::getenv("TAVRIN_VERBOSE");
  return value && *value && std::strcmp(value, "0") != 0;
}

// Worker threads print too.
std::atomic<bool> diagnostics{verboseByEnvironment()};

void print(const char* format, va_list args) {
  char buffer[1024];
  std::vsnprintf(buffer, sizeof buffer, format, args);
  std::fputs(buffer, stderr);
  std::fflush(stderr);
}

}  // namespace

void debugPrint(const char* format, ...) {
  if (!diagnostics.load(std::memory_order_relaxed)) return;
  va_list args;
  va_start(args, format);
  print(format, args);
  va_end(args);
}

void noticePrint(const char* format, ...) {
  va_list args;
  va_start(args, format);
  print(format, args);
  va_end(args);
}

// The environment keeps diagnostics on: setDiagnostics(false) turns them off only when
// TAVRIN_VERBOSE does not ask for them.
void setDiagnostics(bool on) { diagnostics = on || verboseByEnvironment(); }

bool diagnosticsOn() { return diagnostics.load(std::memory_order_relaxed); }
