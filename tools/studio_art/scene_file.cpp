/*
 * Writes scene entries through the serializer to the file at `path`. A scene element holds one
 * object per entry, carrying its id attribute, either an empty marker or the file name, and a
 * transform only for entries that are moved, turned or scaled. Returns whatever `save` returns.
 */
#include "scene_file.h"

#include "serializer/document.h"
#include "timeline/vector_xml.h"

namespace {

// Pieces painted in place need none.
bool placed(const SceneEntry& entry) {
  return entry.position != glm::vec3(0.0f) || entry.turnDegrees != 0 || entry.scale != 1;
}

void writeTransform(const SceneEntry& entry, Serializer::ElementWriter& object) {
  Serializer::ElementWriter* transform = object.createChild("transform");
  // Position is written whenever a transform is, even when it is zero, as for an entry that is
  // only turned.
  writeVector(*transform, "pos", entry.position);
  if (entry.turnDegrees != 0) {
    Serializer::ElementWriter* rot = transform->createChild("rot");
    rot->createChild("axis")->writeInt(1);
    rot->createChild("angle")->writeReal(entry.turnDegrees);
  }
  if (entry.scale != 1) writeVector(*transform, "scale", glm::vec3(entry.scale));
}

}  // namespace

bool writeSceneFile(const std::vector<SceneEntry>& entries, const std::string& path) {
  Serializer::DocumentFileWriter document(path);
  Serializer::ElementWriter* scene = document.createChild("scene");
  for (const SceneEntry& entry : entries) {
    Serializer::ElementWriter* object = scene->createChild("object");
    object->writeAttribute("id", entry.id);
    if (entry.file.empty())
      object->createChild("empty");
    else
      object->createChild("filename")->writeText(entry.file);
    if (placed(entry)) writeTransform(entry, *object);
  }
  return document.save();
}
