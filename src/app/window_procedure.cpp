#include "app/window_procedure.h"

#include "app/demo_driver.h"
#include "paint/canvas_surface.h"

namespace {
constexpr int keyEscape = 0x1B;
constexpr int keyR = 0x52;
}  // namespace

void WindowProcedure::handle(const platform::Event& event) {
  if (event.type != platform::EventType::KeyDown) return;
  if (event.key == keyEscape) {
    platform::postQuit(0);
    return;
  }
  DemoWorld* world = driver_.world();
  if (!world) return;
  // R reloads the canvas effects from their files, to try changes live.
  if (event.key == keyR && world->canvas()) world->canvas()->reloadEffects();
}
