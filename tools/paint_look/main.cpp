// paint_look: how content looks before the studio exists. Paints scene and
// stroke-object files, and text in the stroke font, through the show's own
// canvas, painters and effects from a given camera, on the headless GL
// context, and writes the screen as a PNG.
#include <cstdio>
#include <memory>

#include "canvas_frame.h"
#include "headless_tool.h"
#include "look_options.h"
#include "paint/canvas_surface.h"
#include "paint/paint_canvas.h"
#include "paint/scene.h"
#include "paint/stroke_font.h"
#include "paint/stroke_object_group.h"
#include "paint/stroke_renderer.h"
#include "platform/platform.h"
#include "render/data_path.h"
#include "render/display.h"
#include "render/vela_texture.h"
#include "serializer/document.h"

namespace {

// Room for every stroke of a studio-sized scene.
constexpr size_t canvasStrokes = 20000;
constexpr int pointsPerStroke = 300;

bool isScene(const std::string& path) {
  Serializer::DocumentFileReader document(path);
  return document.getChild("scene") != nullptr;
}

// Scenes stay alive while painted: the canvas shares their strokes.
void loadInput(const std::string& path, const TextureRef& brush, Scene& scene,
               PaintCanvas& canvas) {
  if (isScene(path)) {
    Scene loaded;
    readScene(brush, loaded, path);
    bakeTransforms(loaded);
    emitScene(loaded, canvas);
    scene.objects.insert(scene.objects.end(), loaded.objects.begin(), loaded.objects.end());
    return;
  }
  auto object = std::make_shared<SceneObject>();
  object->group = std::make_shared<StrokeObjectGroup>(path);
  object->group->setTexture(brush);
  object->group->emit(canvas);
  scene.objects.push_back(object);
}

// Paints everything once and writes the screen; 0 on success.
int paintAndWrite(const LookOptions& options) {
  int result = 0;
  CanvasSurface surface(ember::dataPath("textures/canvas4.jpg"));
  surface.noisePhase0 = options.noisePhase0;
  surface.noisePhase1 = options.noisePhase1;
  StrokeRenderer renderer;
  PaintCanvas canvas(canvasStrokes, pointsPerStroke);
  canvas.rotationClock = options.rotationClock;
  TextureRef brush = std::make_shared<ember::VelaTexture>(ember::dataPath("textures/brush4.tga"));

  Scene scene;
  for (const std::string& input : options.inputs) loadInput(input, brush, scene, canvas);
  if (!options.texts.empty()) {
    StrokeFont font;
    font.loadFont(ember::dataPath("font.txt"));
    font.texture = brush;
    for (const LookText& text : options.texts) {
      font.colour = text.colour;
      font.writeText({text.x, text.y, text.z}, text.text, canvas, text.scale);
    }
  }

  paintCanvasFrame(surface, renderer, canvas, options.camera);
  if (!ember::writeScreenshot(options.output)) {
    std::fprintf(stderr, "paint_look: cannot write %s\n", options.output.c_str());
    result = 1;
  } else {
    std::printf("%s: %zu strokes, %zu visible\n", options.output.c_str(),
                canvas.strokes().size(), canvas.visibleStrokes().size());
  }
  if (platform::quitPosted()) result = 1;  // a fatal report (missing effect, ...) was made
  return result;
}

int paint(const LookOptions& options) {
  return runOnHeadlessDisplay("paint_look", options.width, options.height,
                              [&] { return paintAndWrite(options); });
}

}  // namespace

int main(int argc, char** argv) {
  LookOptions options;
  std::string error;
  if (!parseLookOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "paint_look: %s\n%s", error.c_str(), lookUsage);
    return 2;
  }
  return paint(options);
}
