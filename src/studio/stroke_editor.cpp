/*
 * Runs the stroke editor's sheet. Keys change colour, transparency and width, queue clears, or
 * open one dialog at a time for a colour or a file. Each render takes a finished dialog's answer,
 * applies queued clears, aims the cameras at a fixed sheet, captures the drawing into the object
 * group and a trail into its own canvas, then paints both canvases in one stroke pass.
 */
#include "studio/stroke_editor.h"

#include <algorithm>
#include <exception>

#include "platform/debug_print.h"
#include "platform/key_codes.h"
#include "render/data_path.h"
#include "render/vela_texture.h"
#include "serializer/document.h"
#include "timeline/frame_clock.h"
#include "timeline/waypoint.h"

namespace {

constexpr float widthStep = 0.001f;

uint32_t withAlpha(uint32_t colour, float alpha) {
  const auto byte = static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
  // Example: withAlpha(0x00FF0000, 0.5) gives 0.5 * 255 = 127.5, truncated to 0x7F, so 0x7FFF0000.
  return (colour & 0x00FFFFFFu) | byte << 24;
}

// Whether the file is a stroke-object file at all: anything else must
// neither end the show nor wipe the drawing.
bool isStrokeObjectFile(const std::string& path, std::string& reason) {
  try {
    // Reading errors come as exceptions and become the reason instead of escaping.
    Serializer::DocumentFileReader document(path);
    if (document.getChild("stroke_object_group")) return true;
    reason = "it holds no stroke_object_group";
  } catch (const std::exception& error) {
    reason = error.what();
  }
  return false;
}

}  // namespace

const std::vector<platform::FileFilter>& strokeObjectFilters() {
  static const std::vector<platform::FileFilter> filters = {
      {"Stroke object files (*.xml)", "*.xml"}, {"All files (*.*)", "*.*"}};
  return filters;
}

StrokeEditor::StrokeEditor(Pointer& pointer, const ShowContext& context)
    : pointer_(pointer),
      context_(context),
      brush_(std::make_shared<ember::VelaTexture>(ember::dataPath("textures/brush4.tga"))),
      drawing_(pointer),
      trail_(pointer) {
  group_.setTexture(brush_);
  drawing_.container = &group_;
  drawing_.brush = brush_;
  trail_.container = &trailCanvas_;
  trail_.brush = brush_;
  // The trail captures every frame into its own canvas, button or not, movement or not.
  trail_.forced = true;
  trail_.alwaysMoving = true;
}

void StrokeEditor::keyDown(int key) {
  if (!on) return;
  if (key == platform::keys::backspace) {
    pending |= pendingClearObject;
  } else if (key == platform::keys::deleteKey) {
    pending |= pendingClearAll;
  } else if (key == platform::keys::space) {
    group_.addObject();
  } else if (key >= '0' && key <= '9') {
    // Digit n gives n / 50, with '0' counted as 1: '5' gives 0.1 and '9' gives 0.18.
    alpha = static_cast<float>(key == '0' ? 1 : key - '0') / 50.0f;
    colour = withAlpha(colour, alpha);
    noticePrint("New Alpha: %4.2f\n", alpha);
  } else if (key == 'C') {
    ask(Asked::Colour, platform::Dialog::chooseColour(colour));
  } else if (key == 'L') {
    ask(Asked::Load, platform::Dialog::openFile("Load stroke object", strokeObjectFilters()));
  } else if (key == 'S') {
    ask(Asked::Save,
        platform::Dialog::saveFile("Save stroke object as", strokeObjectFilters(), "xml"));
  } else if (key == platform::keys::padPlus) {
    width += widthStep;
    noticePrint("+ New scale: %4.8f\n", width);
  } else if (key == platform::keys::padMinus) {
    width -= widthStep;
    noticePrint("- New scale: %4.8f\n", width);
  }
}

void StrokeEditor::ask(Asked what, std::unique_ptr<platform::Dialog> dialog) {
  if (dialog_) return;  // one question at a time
  asked_ = what;
  dialog_ = std::move(dialog);
  // A dialog that is already finished when asked is answered at once.
  takeAnswer();
}

void StrokeEditor::takeAnswer() {
  if (!dialog_ || !dialog_->finished()) return;
  // Moved out before load or save runs, so dialog_ is empty again whatever they do.
  const std::unique_ptr<platform::Dialog> dialog = std::move(dialog_);
  if (!dialog->accepted()) return;  // cancelled, closed, or no dialog to ask
  switch (asked_) {
    case Asked::Colour:
      // A chosen colour of 0 leaves the colour unchanged; otherwise the current alpha is kept.
      if (const uint32_t chosen = dialog->colour()) colour = withAlpha(chosen, alpha);
      break;
    case Asked::Load:
      load(dialog->answer());
      break;
    case Asked::Save:
      save(dialog->answer());
      break;
    case Asked::Nothing:
      break;
  }
}

void StrokeEditor::load(const std::string& path) {
  std::string reason;
  if (!isStrokeObjectFile(path, reason)) {
    noticePrint("Stroke editor: %s was not loaded: %s\n", path.c_str(), reason.c_str());
    return;
  }
  // fileName and the drawing change only after the file has passed the check.
  fileName = path;
  drawingCanvas_.clearStrokes();
  group_.loadFile(path);
  group_.setTexture(brush_);
}

void StrokeEditor::save(const std::string& path) {
  // fileName takes the path even when saving fails.
  fileName = path;
  if (!group_.saveFile(path)) noticePrint("Stroke editor: %s was not saved.\n", path.c_str());
}

void StrokeEditor::render() {
  takeAnswer();
  // Clear-all wins over clear-object, and either one resets every pending flag.
  if (pending & pendingClearAll) {
    group_.clearStrokes();
    pending = 0;
  } else if (pending & pendingClearObject) {
    group_.currentObject()->clearStrokes();
    pending = 0;
  }

  Waypoint sheet;
  // A fixed sheet camera at z -0.7 looking along +z with +y up, given to the show's camera too
  // when there is one.
  sheet.p = {0.0f, 0.0f, -0.7f};
  sheet.d = {0.0f, 0.0f, 1.0f};
  sheet.u = {0.0f, 1.0f, 0.0f};
  sheet.c = 0xFFFFFFFF;
  if (context_.camera) *context_.camera = sheet;
  renderer_.setCamera(sheet);

  // Without a tablet the mouse draws at the chosen transparency: pressure
  // would stay 0 and every stroke would be invisible.
  pointer_.state.captureColour = colour;
  drawing_.capture2D(width, pointer_.hasTablet ? 0.0f : 1.0f);
  // The trail always draws at full opacity in the chosen colour, and this value stays in the
  // pointer state after the frame.
  pointer_.state.captureColour = withAlpha(colour, 1.0f);
  trail_.capture2D(width, 1.0f);

  const double now = context_.clock ? context_.clock->now() : 0.0;
  // The group is emitted afresh each frame, so the canvas shows only the group's current strokes.
  drawingCanvas_.clearStrokes();
  group_.emit(drawingCanvas_);
  renderer_.beginStrokes();
  drawingCanvas_.paintStrokes(renderer_, renderer_.view(), now);
  trailCanvas_.paintStrokes(renderer_, renderer_.view(), now);
  renderer_.endStrokes();
  const double seconds = context_.clock ? context_.clock->deltaSeconds() : 0.0;
  // Advances 0.2 per second of clock time; without a clock it stays put.
  drawingCanvas_.rotationClock += static_cast<float>(0.2 * seconds);
}
