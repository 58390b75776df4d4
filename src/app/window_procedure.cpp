#include "app/window_procedure.h"

#include "app/demo_driver.h"

namespace {
constexpr int keyEscape = 0x1B;
}  // namespace

bool WindowProcedure::timelineFrozen() const { return driver_.timelineFrozen(); }

void WindowProcedure::handle(const platform::Event& event) {
  if (event.type == platform::EventType::KeyDown && event.key == keyEscape) {
    platform::postQuit(0);
    return;
  }
  if (event.type == platform::EventType::Notification) {
    driver_.speechNotification();
    return;
  }
  driver_.input().dispatch(event);
}
