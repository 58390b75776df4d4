#include "platform/debug_print.h"

#include <cstdarg>
#include <cstdio>

void debugPrint(const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  std::fputs(buffer, stderr);
  std::fflush(stderr);
}
