#include "studio/camera_editor.h"

#include "platform/debug_print.h"
#include "render/display.h"
#include "render/font_writer.h"
#include "render/render_states.h"
#include "render/screen_projection.h"
#include "studio/stroke_editor.h"
#include "studio/studio_scene.h"

namespace {

constexpr int keyTab = 0x09;
constexpr int keySpace = 0x20;
constexpr int keyPageUp = 0x21;
constexpr int keyPageDown = 0x22;
constexpr int keyLeft = 0x25;
constexpr int keyArrowUp = 0x26;
constexpr int keyRight = 0x27;
constexpr int keyArrowDown = 0x28;
constexpr int keyF5 = 0x74;
constexpr float step = 0.05f;
constexpr int64_t waypointGap = 5000;

}  // namespace

StudioCameraEditor::StudioCameraEditor(StudioScene& studio) : studio_(studio) {}

void StudioCameraEditor::toggle() {
  on_ = !on_;
  studio_.cameraEditorOn = on_;
}

void StudioCameraEditor::keyDown(int key) {
  if (!on_) return;
  CameraPathRecorder& path = studio_.cameraPath();
  switch (key) {
    case keyTab: on_ = false; studio_.cameraEditorOn = false; break;
    case keySpace:
      path.record(pathTime_);
      pathTime_ += waypointGap;
      break;
    case keyPageUp: path.move({0, 1, 0}, step); break;
    case keyPageDown: path.move({0, -1, 0}, step); break;
    case keyLeft: path.move({-1, 0, 0}, step); break;
    case keyRight: path.move({1, 0, 0}, step); break;
    case keyArrowUp: path.move({0, 0, 1}, step); break;
    case keyArrowDown: path.move({0, 0, -1}, step); break;
    case 'C': path.turnX(step); break;
    case 'D': path.turnX(-step); break;
    case 'X': path.turnY(step); break;
    case 'Z': path.turnY(-step); break;
    case 'W': path.turnZ(step); break;
    case 'Q': path.turnZ(-step); break;
    case keyF5:
      if (!saveDialog_)
        saveDialog_ =
            platform::Dialog::saveFile("Save StrokeOject As", strokeObjectFilters(), "xml");
      break;
    default: break;
  }
  // Every key, listed or not, sets the camera from the path's angles.
  path.update();
  poll();
}

void StudioCameraEditor::poll() {
  if (!saveDialog_ || !saveDialog_->finished()) return;
  const std::unique_ptr<platform::Dialog> dialog = std::move(saveDialog_);
  if (dialog->accepted() && !studio_.cameraPath().save(dialog->answer()))
    noticePrint("Camera editor: %s was not saved.\n", dialog->answer().c_str());
}

void StudioCameraEditor::renderOverlay(ember::FontWriter* font) {
  poll();
  if (!on_ || !font) return;
  ember::ScreenProjection projection;
  projection.set(0, 0, static_cast<float>(ember::displayWidth()),
                 static_cast<float>(ember::displayHeight()));
  const bool depthTest = ember::setDepthTest(false);
  font->drawText(std::string("StudioScene Editor"), 20, 60, 1.0f, ember::ALIGN_LEFT | ember::ALIGN_TOP,
                 0xFF000000);
  ember::setDepthTest(depthTest);
  projection.release();
}
