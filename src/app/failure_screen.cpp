/*
 * Draws one complete frame telling the viewer that start-up failed. It clears to opaque black,
 * sets a pixel projection over the whole display, and writes four centred white lines from named
 * fonts; a line is skipped when its font is missing.
 */
#include "app/failure_screen.h"

#include "render/display.h"
#include "render/font_writer.h"
#include "render/render_states.h"
#include "render/resource_list.h"
#include "render/screen_projection.h"

void drawFailureScreen(ember::ResourceList* resources, const std::string& reason) {
  ember::beginFrame();
  ember::clearFrame(0xFF000000, -1);
  ember::resetRenderStates();
  ember::ScreenProjection projection;
  const float width = static_cast<float>(ember::displayWidth());
  const float height = static_cast<float>(ember::displayHeight());
  projection.set(0, 0, width, height);
  auto line = [&](const char* font, const std::string& text, float y) {
    std::shared_ptr<ember::FontWriter> writer = resources ? resources->font(font) : nullptr;
    if (writer)
      writer->drawText(text, width / 2, y, 1.0f, ember::ALIGN_CENTRE | ember::ALIGN_BOTTOM,
                       0xFFFFFFFF);
  };
  // With ALIGN_BOTTOM each y is the text's bottom edge. At height 720, for example, the title ends
  // at 200 and the reason at 280.
  line("big", "Bad news!", height / 2 - 160);
  line("default", "Demo initialization has failed.", height / 2 - 120);
  line("default_small", reason, height / 2 - 80);
  line("default", "Press ESC to exit", height - 120);
  projection.release();
  ember::endFrame();
}
