#include "app/demo_driver.h"

#include "app/layer_types.h"
#include "platform/platform.h"

namespace {
constexpr const char* partsFile = "data/parts.xml";
constexpr int readyPhase = 9;
}  // namespace

DemoDriver::DemoDriver(platform::GlOutput& output)
    : output_(output),
      frameClock_(std::make_unique<FrameClock>()),
      partManager_(std::make_unique<PartManager>(showLayerTypes())) {
  setFrameClock(frameClock_.get());
  frameClock_->reset();
}

DemoDriver::~DemoDriver() {
  partManager_.reset();
  setFrameClock(nullptr);
  frameClock_.reset();
}

int DemoDriver::initStep() {
  switch (phase_) {
    case 0:
      frameClock_->reset();
      break;
    case 7:
      partManager_->load(partsFile);
      break;
    default:
      if (phase_ >= readyPhase) {
        debugPrint("Initialization ready.\n");
        return 0;
      }
      break;
  }
  platform::sleepMs(10);
  return ++phase_;
}

void DemoDriver::initFinished() {
  frameClock_->reset();
  partManager_->fillSequence();
}

void DemoDriver::frameUpdate() { frameClock_->tick(); }

void DemoDriver::frameRender() {
  if (State* part = partManager_->current()) part->render();
  output_.present();
}
