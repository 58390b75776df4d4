// The registry of the program's extra windows, by name. Nothing in the show
// adds one yet; it lives in the resource list for the tools that will.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace ember::ui {

// A window the registry can hold.
class Window {
 public:
  virtual ~Window() = default;
};

class WindowManager {
 public:
  std::map<std::string, std::shared_ptr<Window>> windows;
};

}  // namespace ember::ui
