// Shows the network check window on the display for a few seconds, for a
// look or a screenshot. Run from the repository root:
//   xvfb-run -a -s "-screen 0 640x480x24" build/network_window_show 4 shot.png
// draws for 4 seconds and then saves the window's picture, with its
// transparency, as a PNG.
// The probe goes to a local port that never answers, so the window stays
// up to its 30 second limit; with a compositing manager running (xcompmgr)
// the window is truly see-through.
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "net/network_enabler.h"
#include "platform/platform.h"
#include "platform/show_clock.h"
#include "support/free_port.h"

namespace {

// A loopback port that takes connections but never answers: the probe
// waits on it for its whole time limit. Returns the socket; fills the URL.
int silentServer(std::string& url) {
  int port = 0;
  const int socket = boundLoopbackSocket(port);
  ::listen(socket, 4);
  url = "http://127.0.0.1:" + std::to_string(port) + "/";
  return socket;
}

}  // namespace

int main(int argc, char** argv) {
  const uint32_t seconds = argc > 1 ? static_cast<uint32_t>(std::atoi(argv[1])) : 4;
  const std::string screenshot = argc > 2 ? argv[2] : "";
  if (!platform::initialise(false)) return 1;
  const platform::DisplayMode desktop = platform::desktopMode();
  // A probe that never answers keeps the window up.
  std::string probeUrl;
  const int silent = silentServer(probeUrl);
  const platform::ShowClock clock = platform::ShowClock::real();
  ember::NetworkEnabler enabler(clock, static_cast<int>(desktop.width),
                                static_cast<int>(desktop.height), probeUrl);
  enabler.show();
  enabler.startProbe();
  const uint32_t end = platform::realTickCount() + seconds * 1000;
  while (!enabler.isFinished() && platform::realTickCount() < end) enabler.pumpStep();
  const bool written = screenshot.empty() || enabler.writePicture(screenshot);
  if (!written) std::fprintf(stderr, "network_window_show: cannot write %s\n", screenshot.c_str());
  enabler.hide();
  platform::shutdown();
  ::close(silent);
  return written ? 0 : 1;
}
