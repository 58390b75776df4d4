// The small window shown at start-up while one HTTP request probes the
// network: a swinging cable, a growing background, pleading messages and a
// pie that fills over the 30 seconds the probe may take. Headless runs probe
// without a window.
//
// The entry point runs it before the display is made:
//   NetworkEnabler enabler(showClock, desktopWidth, desktopHeight, probeUrl);
//   enabler.show(); enabler.startProbe();
//   while (!enabler.isFinished()) enabler.pumpStep();
//   enabler.hide();
#pragma once

#include <memory>
#include <string>

#include "platform/show_clock.h"

namespace ember {

class NetworkEnabler {
 public:
  // The probe address unless the configuration names another.
  static constexpr const char* defaultProbeUrl = "http://www.example.com/";

  // An empty probe address skips the probe: the enabler is finished at once.
  // The pie fills as `clock` moves; it must outlive the enabler.
  NetworkEnabler(const platform::ShowClock& clock, int screenWidth, int screenHeight,
                 std::string probeUrl = defaultProbeUrl);
  ~NetworkEnabler();
  NetworkEnabler(const NetworkEnabler&) = delete;
  NetworkEnabler& operator=(const NetworkEnabler&) = delete;

  // Opens the window in the middle of the desktop (nothing headless).
  void show();
  // Starts the probe download; the time limit runs from now.
  void startProbe();
  // One turn: handles one waiting event (Escape or a quit request ends the
  // wait), or else polls the probe and draws one step.
  void pumpStep();
  bool isFinished() const;
  void hide();
  // Writes the window's last picture, with its transparency, as a PNG;
  // false without a window or when the file cannot be written.
  bool writePicture(const std::string& path) const;

 private:
  struct NetworkEnablerImp;
  std::unique_ptr<NetworkEnablerImp> imp_;
};

}  // namespace ember
