// credits_picture: paints the end credits with the show's own means (the
// canvas paper and grain, the brush, the stroke font, the paint effect) on a
// headless display of 16:9 and keeps the result as data/textures/credits.jpg,
// the picture the "credits" layer lays over the show's last seconds.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "canvas_frame.h"
#include "credits_text.h"
#include "headless_tool.h"
#include "paint/canvas_surface.h"
#include "paint/paint_canvas.h"
#include "paint/stroke_font.h"
#include "paint/stroke_object_group.h"
#include "paint/stroke_renderer.h"
#include "platform/platform.h"
#include "render/data_path.h"
#include "render/display.h"
#include "render/vela_texture.h"

namespace {

constexpr int width = 1024;
constexpr int height = 576;
// What the camera at (0, 0, -2) sees of the plane z = 0, less a margin.
constexpr float usableHeight = 1.5f;
constexpr float glyphHeight = 0.16f;  // sixteen cells of the font's grid
constexpr float lineSpacing = 1.2f;
constexpr float dabPerScale = 0.012f;

// A broad, loose stroke of paint across the sheet at height y, wavering a
// little, under the letters.
void brushBand(PaintCanvas& canvas, float y, float halfLength, uint32_t colour, float size,
               const TextureRef& brush) {
  std::shared_ptr<Stroke> band = canvas.newStroke();
  band->texture = brush;
  band->dabStep = 0.08f;
  for (int i = 0; i <= 12; ++i) {
    const float u = static_cast<float>(i) / 12.0f;
    StrokePoint point;
    point.x = -halfLength + 2 * halfLength * u;
    point.y = y + 0.012f * std::sin(9.0f * u) - 0.01f * u;
    point.colour = colour;
    point.size = size * (0.8f + 0.3f * std::sin(3.1f * u));
    band->appendPoint(point);
  }
}

// Writes the lines centred, top to bottom, into the canvas, each line's
// dabs as thick as its letters are large.
void writeCredits(const std::vector<CreditLine>& lines, StrokeFont& font, PaintCanvas& canvas) {
  float total = 0;
  for (const CreditLine& line : lines) total += (line.gapBefore + lineSpacing) * glyphHeight * line.scale;
  const float fit = usableHeight / total;
  float y = usableHeight / 2;
  for (const CreditLine& line : lines) {
    const float scale = line.scale * fit;
    y -= (line.gapBefore + lineSpacing) * glyphHeight * scale;
    StrokeObjectGroup written;
    font.colour = line.colour;
    font.writeText({-font.advance(line.text) * scale / 2, y + glyphHeight * scale, 0}, line.text,
                   written, scale);
    const auto& strokes = written.objectAt(0)->displayStrokes();
    for (const auto& stroke : strokes) {
      for (size_t i = 0; i < stroke->pointCount(); ++i) stroke->pointAt(i).size = dabPerScale * scale;
      stroke->dabStep = 0.1f;
      canvas.addStroke(stroke);
    }
  }
}

int paint(const std::string& out) {
  CanvasSurface surface(ember::dataPath("textures/canvas4.jpg"));
  StrokeRenderer renderer;
  PaintCanvas canvas(20000, 300);
  StrokeFont font;
  font.loadFont(ember::dataPath("font.txt"));
  font.texture = std::make_shared<ember::VelaTexture>(ember::dataPath("textures/brush4.tga"));
  // Washes of the palette's warm tones behind the name and the thanks.
  brushBand(canvas, 0.6f, 1.05f, 0x14C89A5A, 0.16f, font.texture);
  brushBand(canvas, -0.7f, 0.75f, 0x12C89A5A, 0.1f, font.texture);
  writeCredits(creditLines("data/feeds.xml"), font, canvas);

  Waypoint camera;
  camera.p = {0, 0, -2};
  camera.d = {0, 0, 1};
  camera.u = {0, 1, 0};
  paintCanvasFrame(surface, renderer, canvas, camera);
  const std::vector<uint8_t> pixels = ember::readBackBuffer();
  if (!stbi_write_jpg(out.c_str(), width, height, 4, pixels.data(), 92)) {
    std::fprintf(stderr, "credits_picture: cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("%s: %d x %d, %d dabs\n", out.c_str(), width, height, canvas.dabsPainted());
  return platform::quitPosted() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = "data/textures/credits.jpg";
  if (argc == 3 && std::string(argv[1]) == "--out") {
    out = argv[2];
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: credits_picture [--out FILE.jpg]\n");
    return 2;
  }
  return runOnHeadlessDisplay("credits_picture", width, height, [&] { return paint(out); });
}
