#include "app/window_procedure.h"

namespace {
constexpr int keyEscape = 0x1B;
}

void WindowProcedure::handle(const platform::Event& event) {
  if (event.type == platform::EventType::KeyDown && event.key == keyEscape) platform::postQuit(0);
}
