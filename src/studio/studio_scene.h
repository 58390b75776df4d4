// The painted news studio: the set of data/studio.xml (the anchor, the
// commentator, the backdrop, the picture board "planssi" and the
// placeholder "text" for the headline), a desk ring, glowing trails orbiting
// the set, and strokes drawn live with the pointer. Every studio part paints
// it: the headline is the current story's keyword in the stroke font, the
// board shows the story's picture (its dabs carry the picture as their
// brush), the speaker's mouth follows the voice, and the people tremble a
// little, as a hand-drawn picture does. Main thread only.
#pragma once

#include <boost/circular_buffer.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "paint/paint_canvas.h"
#include "paint/scene.h"
#include "paint/sot_effect_stack.h"
#include "paint/sot_wobble.h"
#include "paint/stroke_font.h"
#include "paint/stroke_object_group.h"
#include "paint/stroke_renderer.h"
#include "studio/stroke_capturer.h"
#include "timeline/camera_path_recorder.h"
#include "timeline/show_context.h"
#include "timeline/waypoint.h"

class NewsEvent;

// The ring of the desk: one stroke, drawn at set-up.
class StudioDesk : public StrokeObjectGroup {};

// A glowing point circling the set on a sphere, leaving a trail.
struct Orbiter {
  float rateX = 0, rateY = 0, rateZ = 0;
  float angleX = 0, angleY = 0, angleZ = 0;
  float phase = 0;
  float phaseSpeed = 0;
  std::shared_ptr<Stroke> trail;
};

class StudioScene {
 public:
  // The index of the mouth in a speaker's group (counting its empty first
  // object).
  static constexpr size_t mouthObject = 5;
  static constexpr size_t trailCount = 30;

  // The camera, the canvases, 40 orbiters (the last 30 animated) drawing
  // from `seed`. The set is read by the set-up steps. `context` (clock,
  // camera, palette, news, speech) and `pointer` outlive the scene.
  StudioScene(const ShowContext& context, Pointer& pointer, uint32_t seed);

  // The next set-up step: the brush, (a second capturer, left out), the set
  // from `sceneFile`, the desk, the stroke font, (rays, left out). False
  // when all are done. Throws the errors of the files.
  bool setupStep();

  // One frame's studio work, from the camera to the painting of both
  // canvases; the stroke effect stays begun for the children of the part,
  // which end it (endStrokes). With `disable` "all" only the trails paint.
  void renderStudio(const std::string& disable);
  // Its two halves: the work on the processor (camera, trails, the strokes
  // of the set emitted) and the painting of both canvases.
  void prepareStudio(const std::string& disable);
  void paintStudio();
  // The part's clocks: the canvas's dab rotation and the wobble.
  void advance(double deltaSeconds, double deltaFrames);

  // While the studio camera editor is on, the show camera follows the
  // studio's camera; otherwise the studio's follows the show's.
  bool cameraEditorOn = false;
  std::string sceneFile = "data/studio.xml";

  Waypoint& camera() { return camera_; }
  CameraPathRecorder& cameraPath() { return cameraPath_; }
  StrokeRenderer& renderer() { return renderer_; }
  PaintCanvas& mainCanvas() { return mainCanvas_; }
  PaintCanvas& orbitCanvas() { return orbitCanvas_; }
  Scene& scene() { return scene_; }
  const std::shared_ptr<StudioDesk>& desk() const { return desk_; }
  const boost::circular_buffer<Orbiter>& orbiters() const { return orbiters_; }
  StrokeObject& pointerObject() { return pointerObject_; }
  const TextureRef& brush() const { return brush_; }
  int pictureChanges() const { return pictureChanges_; }

 private:
  void buildDesk();
  void updateOrbiters();
  void writeHeadline();
  // What the headline shows for a story: its keyword, or what stands in
  // when the font cannot write it (said on the terminal).
  std::string headlineOf(const NewsEvent& event);
  void wobble();
  void moveMouth();
  void showPicture();
  // The news event on screen; null without news.
  std::shared_ptr<NewsEvent> currentEvent() const;
  float random();

  const ShowContext& context_;
  Pointer& pointer_;
  PaintCanvas mainCanvas_{1000, 64};
  StrokeRenderer renderer_;
  PaintCanvas orbitCanvas_{1000, 64};
  TextureRef brush_;
  StrokeCapturer pointerCapturer_;
  Waypoint camera_;
  CameraPathRecorder cameraPath_;
  StrokeObject pointerObject_;
  std::shared_ptr<StudioDesk> desk_;
  Scene scene_;
  StrokeFont font_;
  SOT_EffectStack effectStack_;
  SOT_Wobble wobble_;
  uint32_t seed_;
  int setupStep_ = 0;
  float wobblePhase_ = 0;
  TextureRef lastPicture_;
  int pictureChanges_ = 0;
  // The story on the desk when the headline was last worked out, and the
  // headline.
  const NewsEvent* headlineEvent_ = nullptr;
  std::string headline_;
  boost::circular_buffer<Orbiter> orbiters_{trailCount};
};
