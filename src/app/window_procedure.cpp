/*
 * Routes each window event: Escape posts quit with code 0, a notification goes to the driver's
 * speech handling, and anything else goes to the input dispatcher.
 */
#include "app/window_procedure.h"

#include "app/demo_driver.h"
#include "platform/key_codes.h"

bool WindowProcedure::timelineFrozen() const { return driver_.timelineFrozen(); }

void WindowProcedure::handle(const platform::Event& event) {
  if (event.type == platform::EventType::KeyDown && event.key == platform::keys::escape) {
    platform::postQuit(0);
    return;
  }
  if (event.type == platform::EventType::Notification) {
    driver_.speechNotification();
    return;
  }
  driver_.input().dispatch(event);
}
