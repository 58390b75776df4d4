// The stroke editor (F1): the show's picture becomes a flat drawing sheet on
// which stroke objects are painted with the mouse or a pen, in a chosen
// colour, transparency and width, and saved to or loaded from stroke-object
// files: how the studio's art can be made by hand.
//
// Keys, while it is on: Backspace clears the current object, Delete the
// whole drawing, Space starts a new object, 0-9 set the transparency, C
// picks the colour, L loads, S saves, keypad + and - change the width.
#pragma once

#include <memory>
#include <string>

#include "paint/paint_canvas.h"
#include "paint/stroke_object_group.h"
#include "paint/stroke_renderer.h"
#include "platform/dialog.h"
#include "studio/stroke_capturer.h"
#include "timeline/show_context.h"

class StrokeEditor {
 public:
  static constexpr int pendingClearAll = 1;
  static constexpr int pendingClearObject = 2;

  // Loads the brush; `pointer` and `context` (clock, show camera) outlive
  // the editor.
  StrokeEditor(Pointer& pointer, const ShowContext& context);

  // A key went down (its virtual-key code); nothing while the editor is off.
  void keyDown(int key);
  // One frame of the sheet, between the canvas's begin and its composite:
  // the answers of open dialogs, the pending clears, the capture and the
  // painting.
  void render();

  bool on = false;
  int pending = 0;
  uint32_t colour = 0xFFFFFFFF;
  float alpha = 1.0f;
  float width = 0.005f;
  std::string fileName;

  StrokeObjectGroup& group() { return group_; }
  PaintCanvas& drawingCanvas() { return drawingCanvas_; }
  StrokeRenderer& renderer() { return renderer_; }
  bool dialogOpen() const { return dialog_ != nullptr; }

 private:
  enum class Asked { Nothing, Colour, Load, Save };

  void ask(Asked what, std::unique_ptr<platform::Dialog> dialog);
  void takeAnswer();
  void load(const std::string& path);
  void save(const std::string& path);

  Pointer& pointer_;
  const ShowContext& context_;
  StrokeRenderer renderer_;
  TextureRef brush_;
  StrokeObjectGroup group_;
  PaintCanvas trailCanvas_{1, 5};
  PaintCanvas drawingCanvas_{1000, 64};
  StrokeCapturer drawing_;
  StrokeCapturer trail_;
  Asked asked_ = Asked::Nothing;
  std::unique_ptr<platform::Dialog> dialog_;
};

// The dialogs' file filters: stroke-object files, then everything.
const std::vector<platform::FileFilter>& strokeObjectFilters();
