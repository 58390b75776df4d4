/*
 * Runs the start-up probe and its window around one shared finished flag. show makes the window
 * and, if it opened, the canvas and layer buffer. startProbe stamps startTick and queues one
 * download task. Each pumpStep either handles one waiting event or polls the tasks and draws. A
 * task event, Escape, a failed event read or an empty probe address sets the flag.
 */
#include "net/network_enabler.h"

#include <vector>

#include "net/download_task.h"
#include "net/network_canvas.h"
#include "tasks/task_manager.h"
#include "platform/layered_window.h"
#include "platform/platform.h"

namespace ember {
namespace {

constexpr int timeLimitMs = 30000;
constexpr int escapeKey = 0x1B;

}  // namespace

struct NetworkEnabler::NetworkEnablerImp : tasks::TaskListener {
  explicit NetworkEnablerImp(const platform::ShowClock& clock) : clock(clock) {}

  const platform::ShowClock& clock;
  tasks::TaskManager taskManager;
  std::shared_ptr<DownloadTask> probe;
  std::string probeUrl;
  int screenWidth = 0;
  int screenHeight = 0;
  int timeLimit = timeLimitMs;
  std::unique_ptr<platform::LayeredWindow> window;
  std::unique_ptr<NetworkCanvas> canvas;
  std::vector<uint32_t> layer;
  uint32_t startTick = 0;
  bool finished = false;

  // Any event of the probe task, whatever its code, ends the wait.
  void onTaskEvent(const int&, const std::string&, tasks::Task*) override { finished = true; }

  // At 15000 ms after startTick, against the 30000 ms limit, progress is 0.5; past the limit it
  // goes beyond 1.
  void drawStep() {
    const float progress =
        static_cast<float>(clock.now() - startTick) / static_cast<float>(timeLimit);
    canvas->draw(progress);
    canvas->compose(layer.data());
    window->update(layer.data());
  }
};

NetworkEnabler::NetworkEnabler(const platform::ShowClock& clock, int screenWidth,
                               int screenHeight, std::string probeUrl)
    : imp_(std::make_unique<NetworkEnablerImp>(clock)) {
  imp_->screenWidth = screenWidth;
  imp_->screenHeight = screenHeight;
  imp_->probeUrl = std::move(probeUrl);
}

NetworkEnabler::~NetworkEnabler() = default;

bool NetworkEnabler::writePicture(const std::string& path) const {
  return imp_->canvas && writeLayerPng(imp_->layer.data(), path);
}

void NetworkEnabler::show() {
  const int size = NetworkCanvas::size;
  // 128 is half the canvas size, so on a 1920 x 1080 desktop the window sits at 832, 412.
  imp_->window = platform::LayeredWindow::create("Network initializing", imp_->screenWidth / 2 - 128,
                                                 imp_->screenHeight / 2 - 128, size, size);
  // Without a window no canvas is made, so drawing is skipped and writePicture returns false.
  if (!imp_->window) return;
  imp_->canvas = std::make_unique<NetworkCanvas>("data/ui/cable.png", "data/ui/conn_bg.png");
  imp_->layer.assign(static_cast<size_t>(size) * size, 0);
}

void NetworkEnabler::startProbe() {
  imp_->startTick = imp_->clock.now();
  if (imp_->probeUrl.empty()) {
    imp_->finished = true;
    return;
  }
  imp_->probe = std::make_shared<DownloadTask>(imp_->probeUrl, timeLimitMs, nullptr);
  imp_->probe->setConnectTimeoutMs(timeLimitMs);
  imp_->taskManager.addTask(imp_->probe);
  imp_->taskManager.addListener(imp_.get());
  imp_->timeLimit = timeLimitMs;
}

void NetworkEnabler::pumpStep() {
  if (platform::peekEvent()) {
    platform::Event event;
    // Escape ends the wait (and only the wait: the show goes on).
    if (!platform::getEvent(event) ||
        (event.type == platform::EventType::KeyDown && event.key == escapeKey))
      imp_->finished = true;
    return;
  }
  // Reached only when no event waits, so a busy queue holds back polling and drawing until it
  // drains.
  imp_->taskManager.update();
  platform::sleepMs(1);
  if (imp_->window) imp_->drawStep();
}

bool NetworkEnabler::isFinished() const { return imp_->finished; }

void NetworkEnabler::hide() {
  if (imp_->window) imp_->window->hide();
}

}  // namespace ember
