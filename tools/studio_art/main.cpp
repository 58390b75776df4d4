// studio_art: paints the news studio (set, anchor, commentator, picture
// board), writes it as stroke-object files placed by data/studio.xml, writes
// the studio's camera shots to data/cam/ and prints what each object and
// each shot costs in brush dabs. Run from the repository root.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

#include "brush.h"
#include "camera_shots.h"
#include "dab_budget.h"
#include "paint/scene.h"
#include "paint/stroke_font.h"
#include "people.h"
#include "scene_file.h"
#include "set_pieces.h"
#include "stroke_object_file.h"
#include "studio_layout.h"

namespace {

const char* const kSceneFile = "data/studio.xml";
const char* const kArtDirectory = "data/studio";
const char* const kCameraDirectory = "data/cam";
// The canvas the studio paints holds this many strokes; the headline, the
// desk ring and the pointer's strokes need room beside the set.
constexpr size_t kCanvasStrokes = 1000;
constexpr size_t kRoomForTheRest = 80;
// A long keyword, to cost the headline.
const char* const kLongHeadline = "PARLIAMENT";

struct Piece {
  SceneEntry entry;
  std::unique_ptr<StrokeObjectGroup> art;  // none for a placeholder
};

Piece piece(const std::string& id, std::unique_ptr<StrokeObjectGroup> art,
            glm::vec3 position = glm::vec3(0.0f), float turnDegrees = 0) {
  SceneEntry entry{id, std::string(kArtDirectory) + "/" + id + ".xml", position, turnDegrees, 1};
  return {entry, std::move(art)};
}

// Far to near: the canvas paints in this order, later strokes on top.
std::vector<Piece> paintStudio(StrokeFont& font) {
  std::vector<Piece> pieces;
  pieces.push_back(piece("backdrop", paintBackdrop()));
  pieces.push_back(piece("lights", paintLights()));
  pieces.push_back(piece("screens", paintScreens(font)));
  const glm::vec3 wall = layout::newsWallAt;
  const float turn = layout::newsWallTurnDegrees;
  pieces.push_back(piece("news_wall", paintNewsWall(), wall, turn));
  pieces.push_back(piece("planssi", paintBoardPrints(), wall, turn));
  pieces.push_back(piece("board_pins", paintBoardPins(), wall, turn));
  pieces.push_back({{"text", "", wall, turn, layout::headlineScale}, nullptr});
  pieces.push_back(piece("desk_top", paintDeskTop()));
  pieces.push_back(
      piece("anchor", paintPerson(anchorLook()), layout::anchorSeat, layout::anchorTurnDegrees));
  pieces.push_back(piece("commentator", paintPerson(commentatorLook()), layout::commentatorSeat,
                         layout::commentatorTurnDegrees));
  pieces.push_back(piece("desk", paintDesk()));
  pieces.push_back(piece("desk_props", paintDeskProps()));
  return pieces;
}

void check(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error(what);
}

// The loaded speakers hold their mouth where the studio looks for it.
void checkMouths(const Scene& scene, const std::vector<Piece>& pieces) {
  for (const Piece& p : pieces) {
    if (p.entry.id != "anchor" && p.entry.id != "commentator") continue;
    const auto loaded = scene.find(p.entry.id);
    check(loaded && loaded->group && loaded->group->objectCount() > kMouthObject,
          p.entry.id + " has no mouth object");
    // In memory the group has no empty object in front: its mouth is one
    // index lower than in the loaded group.
    const StrokeObject& painted = *p.art->objectAt(kMouthObject - 1);
    const StrokeObject& read = *loaded->group->objectAt(kMouthObject);
    check(painted.displayStrokes().size() == read.displayStrokes().size() &&
              dabsOf(painted) == dabsOf(read),
          p.entry.id + "'s object " + std::to_string(kMouthObject) + " is not the mouth");
    std::printf("%s: object %zu is the mouth (%zu strokes)\n", p.entry.id.c_str(), kMouthObject,
                read.displayStrokes().size());
  }
}

void run() {
  StrokeFont font;
  font.loadFont("data/font.txt");
  std::vector<Piece> pieces = paintStudio(font);

  std::filesystem::create_directories(kArtDirectory);
  std::vector<SceneEntry> entries;
  for (Piece& p : pieces) {
    if (p.art) check(writeStrokeObjectFile(*p.art, p.entry.file), "cannot write " + p.entry.file);
    entries.push_back(p.entry);
  }
  check(writeSceneFile(entries, kSceneFile), std::string("cannot write ") + kSceneFile);
  const std::vector<CameraShot> shots = studioShots();
  check(writeShots(shots, kCameraDirectory),
        std::string("cannot write the shots to ") + kCameraDirectory);

  // Everything is measured as the studio will see it: read back and placed.
  Scene scene;
  readScene(nullptr, scene, kSceneFile);
  bakeTransforms(scene);
  checkMouths(scene, pieces);
  const size_t strokes = printObjectCosts(scene);
  check(strokes + kRoomForTheRest <= kCanvasStrokes,
        "the set has too many strokes for the studio's canvas");
  std::vector<std::string> cameraFiles;
  for (const auto& entry : std::filesystem::directory_iterator(kCameraDirectory))
    if (entry.path().extension() == ".xml") cameraFiles.push_back(entry.path().string());
  std::sort(cameraFiles.begin(), cameraFiles.end());
  printShotCosts(scene, cameraFiles, font, kLongHeadline);
}

}  // namespace

int main() {
  try {
    run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "studio_art: %s\n", error.what());
    return 1;
  }
  return 0;
}
