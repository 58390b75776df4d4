// Questions to the user in dialogs of their own: choosing a file to open or
// to save to, and choosing a colour. Each runs zenity as a child process, so
// the show's window keeps drawing while the dialog is open; the answer is
// taken when it has come. Without a display, without zenity, or when the
// user cancels or closes the dialog, the answer is "cancelled".
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct FileFilter {
  std::string name;     // "StrokeObject Files (*.xml)"
  std::string pattern;  // "*.xml"
};

class Dialog {
 public:
  static std::unique_ptr<Dialog> openFile(const std::string& title,
                                          const std::vector<FileFilter>& filters);
  // A chosen name without an extension gets `defaultExtension`.
  static std::unique_ptr<Dialog> saveFile(const std::string& title,
                                          const std::vector<FileFilter>& filters,
                                          const std::string& defaultExtension);
  // Starts at `initial` (ARGB; its alpha is not shown).
  static std::unique_ptr<Dialog> chooseColour(uint32_t initial);

  // Closes a dialog still open.
  ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Whether the answer is in; never waits.
  bool finished();
  bool accepted() const { return accepted_; }
  // The file's path.
  const std::string& answer() const { return answer_; }
  // The colour chosen, as opaque ARGB.
  uint32_t colour() const;

 private:
  Dialog(const std::vector<std::string>& arguments, std::string defaultExtension);

  pid_t child_ = -1;
  int output_ = -1;
  bool finished_ = false;
  bool accepted_ = false;
  std::string answer_;
  std::string defaultExtension_;
};

// "rgb(255,0,128)", "rgba(...)" or "#FF0080" as opaque ARGB; 0 when it is
// none of these.
uint32_t parseColour(const std::string& text);

}  // namespace platform
