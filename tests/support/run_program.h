// Runs the tavrin program in the working directory and collects what it
// prints on standard output and standard error, with its exit code.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct ProgramRun {
  int exitCode = -1;
  std::string output;
};

// A run that has not ended after `seconds` (a message box waiting for a
// click, say) is stopped and fails.
inline ProgramRun runProgram(const std::string& arguments, const std::string& prefix = "",
                             int seconds = 120) {
  ProgramRun run;
  const std::string command = "timeout -k 5 " + std::to_string(seconds) + " " + prefix + " " +
                              TAVRIN_BINARY " " + arguments + " 2>&1 </dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

inline size_t occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}
