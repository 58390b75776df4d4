/*
 * Runs zenity as a child process whose standard output comes back through a non-blocking pipe, and
 * the caller polls finished() until the child has exited. The factories build zenity's argument
 * lists for the private constructor, which spawns the child or marks the dialog finished and not
 * accepted. finished() drains the pipe, reaps the child and settles the answer, which colour()
 * reads through parseColour.
 */
#include "platform/dialog.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/platform.h"

namespace platform {
namespace {

// Each filter becomes one argument of the form "name | pattern"; {"Images", "*.png"} gives
// "--file-filter=Images | *.png".
std::vector<std::string> filterArguments(const std::vector<FileFilter>& filters) {
  std::vector<std::string> arguments;
  for (const FileFilter& filter : filters) {
    // zenity's "*" matches every name; "*.*" would miss names without a dot.
    const std::string pattern = filter.pattern == "*.*" ? "*" : filter.pattern;
    arguments.push_back("--file-filter=" + filter.name + " | " + pattern);
  }
  return arguments;
}

}  // namespace

std::unique_ptr<Dialog> Dialog::openFile(const std::string& title,
                                         const std::vector<FileFilter>& filters) {
  std::vector<std::string> arguments = {"zenity", "--file-selection", "--title=" + title};
  for (std::string& filter : filterArguments(filters)) arguments.push_back(std::move(filter));
  return std::unique_ptr<Dialog>(new Dialog(arguments, ""));
}

std::unique_ptr<Dialog> Dialog::saveFile(const std::string& title,
                                         const std::vector<FileFilter>& filters,
                                         const std::string& defaultExtension) {
  std::vector<std::string> arguments = {"zenity", "--file-selection", "--save",
                                        "--confirm-overwrite", "--title=" + title};
  for (std::string& filter : filterArguments(filters)) arguments.push_back(std::move(filter));
  return std::unique_ptr<Dialog>(new Dialog(arguments, defaultExtension));
}

std::unique_ptr<Dialog> Dialog::chooseColour(uint32_t initial) {
  char colour[16];
  // Only the low 24 bits are shown, so 0x80FF0080 starts the dialog at "#FF0080".
  std::snprintf(colour, sizeof colour, "#%06X", initial & 0xFFFFFFu);
  return std::unique_ptr<Dialog>(
      new Dialog({"zenity", "--color-selection", "--show-palette", std::string("--color=") + colour},
                 ""));
}

Dialog::Dialog(const std::vector<std::string>& arguments, std::string defaultExtension)
    : defaultExtension_(std::move(defaultExtension)) {
  // A headless run has nobody to ask.
  if (isHeadless() || (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))) {
    finished_ = true;
    return;
  }
  // zenity writes its answer into the write end as its standard output; this process keeps only
  // the read end.
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) {
    finished_ = true;
    return;
  }
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // Spawned, not forked: the show runs threads, and the child must only
  // become zenity.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child closes both original pipe descriptors after the dup, so its standard output is its
  // only write end; zenity's own messages go to /dev/null.
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  const int spawned = posix_spawnp(&child_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Without this close the parent would hold a write end too, and the pipe would never report its
  // end.
  close(pipeEnds[1]);
  if (spawned != 0) {  // no zenity: as if cancelled
    close(pipeEnds[0]);
    child_ = -1;
    finished_ = true;
    return;
  }
  output_ = pipeEnds[0];
  fcntl(output_, F_SETFL, O_NONBLOCK);
}

Dialog::~Dialog() {
  if (child_ > 0 && !finished_) {
    kill(child_, SIGTERM);
    waitpid(child_, nullptr, 0);
  }
  if (output_ >= 0) close(output_);
}

bool Dialog::finished() {
  if (finished_) return true;
  char buffer[4096];
  ssize_t got;
  while ((got = read(output_, buffer, sizeof buffer)) > 0) answer_.append(buffer, static_cast<size_t>(got));
  int status = 0;
  // WNOHANG: while the child still runs, waitpid returns 0 and the dialog stays open.
  if (waitpid(child_, &status, WNOHANG) != child_) return false;
  while ((got = read(output_, buffer, sizeof buffer)) > 0) answer_.append(buffer, static_cast<size_t>(got));
  finished_ = true;
  while (!answer_.empty() && (answer_.back() == '\n' || answer_.back() == '\r')) answer_.pop_back();
  // A non-zero exit or an empty answer counts as cancelled.
  accepted_ = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !answer_.empty();
  // With default extension "xml", "notes" becomes "notes.xml"; "notes.txt" is kept as it is.
  if (accepted_ && !defaultExtension_.empty() && !std::filesystem::path(answer_).has_extension())
    answer_ += "." + defaultExtension_;
  if (!accepted_) answer_.clear();
  return true;
}

uint32_t Dialog::colour() const { return parseColour(answer_); }

uint32_t parseColour(const std::string& text) {
  unsigned r = 0, g = 0, b = 0;
  // The second pattern stops after blue, so any alpha part is ignored and the result is opaque.
  if (std::sscanf(text.c_str(), "rgb(%u,%u,%u)", &r, &g, &b) == 3 ||
      std::sscanf(text.c_str(), "rgba(%u,%u,%u", &r, &g, &b) == 3) {
    if (r > 255 || g > 255 || b > 255) return 0;
    return 0xFF000000u | r << 16 | g << 8 | b;
  }
  unsigned rgb = 0;
  // Exactly "#" plus six hex digits: "#FF0080" gives 0xFFFF0080.
  if (text.size() == 7 && text[0] == '#' && std::sscanf(text.c_str() + 1, "%6x", &rgb) == 1)
    return 0xFF000000u | rgb;
  return 0;
}

}  // namespace platform
