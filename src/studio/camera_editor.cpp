/*
 * Keyboard control of the studio's camera path while the editor is on. keyDown moves or turns the
 * path by a fixed step, records waypoints at growing path times, or opens the save dialog, and
 * each key then refreshes the camera from the path. The save dialog is polled from keyDown and
 * from renderOverlay every frame, so its answer is taken even when no key is pressed. The on flag
 * is set together with the studio scene's cameraEditorOn, by toggle and by Tab.
 */
#include "studio/camera_editor.h"

#include "platform/debug_print.h"
#include "platform/key_codes.h"
#include "render/display.h"
#include "render/font_writer.h"
#include "render/render_states.h"
#include "render/screen_projection.h"
#include "studio/stroke_editor.h"
#include "studio/studio_scene.h"

namespace {

// One press moves the path 0.05 along an axis or turns it by 0.05.
constexpr float step = 0.05f;
// Path time between waypoints: the first Space records at 0, the next at 5000, then 10000.
constexpr int64_t waypointGap = 5000;

// The camera files of data/cam/.
const std::vector<platform::FileFilter>& cameraPathFilters() {
  static const std::vector<platform::FileFilter> filters = {
      {"Camera path files (*.xml)", "*.xml"}, {"All files (*.*)", "*.*"}};
  return filters;
}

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
    case platform::keys::tab: on_ = false; studio_.cameraEditorOn = false; break;
    case platform::keys::space:
      path.record(pathTime_);
      pathTime_ += waypointGap;
      break;
    case platform::keys::pageUp: path.move({0, 1, 0}, step); break;
    case platform::keys::pageDown: path.move({0, -1, 0}, step); break;
    case platform::keys::left: path.move({-1, 0, 0}, step); break;
    case platform::keys::right: path.move({1, 0, 0}, step); break;
    case platform::keys::up: path.move({0, 0, 1}, step); break;
    case platform::keys::down: path.move({0, 0, -1}, step); break;
    case 'C': path.turnX(step); break;
    case 'D': path.turnX(-step); break;
    case 'X': path.turnY(step); break;
    case 'Z': path.turnY(-step); break;
    case 'W': path.turnZ(step); break;
    case 'Q': path.turnZ(-step); break;
    case platform::keys::f5:
      // A second F5 while the dialog is still open does nothing.
      if (!saveDialog_)
        saveDialog_ = platform::Dialog::saveFile("Save camera path as", cameraPathFilters(), "xml");
      break;
    default: break;
  }
  // Every key, listed or not, sets the camera from the path's angles.
  path.update();
  poll();
}

void StudioCameraEditor::poll() {
  if (!saveDialog_ || !saveDialog_->finished()) return;
  // Taken out of saveDialog_ first, so the dialog is dropped whether it was accepted, cancelled or
  // failed to save, and F5 can open a new one.
  const std::unique_ptr<platform::Dialog> dialog = std::move(saveDialog_);
  if (dialog->accepted() && !studio_.cameraPath().save(dialog->answer()))
    noticePrint("Camera editor: %s was not saved.\n", dialog->answer().c_str());
}

void StudioCameraEditor::renderOverlay(ember::FontWriter* font) {
  poll();
  if (!on_ || !font) return;
  ember::ScreenProjection projection;
  // A pixel projection over the whole display, so (20, 60) is in screen pixels.
  projection.set(0, 0, static_cast<float>(ember::displayWidth()),
                 static_cast<float>(ember::displayHeight()));
  // The text is drawn with depth testing off so the scene cannot hide it, and the previous setting
  // is restored after.
  const bool depthTest = ember::setDepthTest(false);
  font->drawText(std::string("StudioScene Editor"), 20, 60, 1.0f, ember::ALIGN_LEFT | ember::ALIGN_TOP,
                 0xFF000000);
  ember::setDepthTest(depthTest);
  projection.release();
}
