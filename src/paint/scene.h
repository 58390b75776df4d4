// A scene: stroke-object groups placed in one space, as the studio set is.
// Objects are loaded from stroke-object files and moved into place once, or
// are empty placeholders whose placement is kept for strokes made later.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "paint/sot_apply_matrix.h"
#include "paint/stroke_object_group.h"
#include "paint/texture_ref.h"

struct SceneObject {
  // Declared "empty": its transform is never baked.
  bool isEmptyObject = false;
  std::shared_ptr<StrokeObjectGroup> group;
  SOT_ApplyMatrix transform;
};

struct Scene {
  std::vector<std::shared_ptr<SceneObject>> objects;
  std::map<std::string, std::shared_ptr<SceneObject>> byId;

  // The object of that id, or null.
  std::shared_ptr<SceneObject> find(const std::string& id) const;
};

// Appends the objects of the scene file at `path`, every group with the
// brush `texture`. ember::Exception "Scene : Invalid XML." without a "scene"
// root; Serializer::Exception for a file that cannot be read.
void readScene(const TextureRef& texture, Scene& scene, const std::string& path);
// Moves the strokes of every loaded object into place for good: display
// strokes and sources hold the placed points, the transform becomes the
// identity. Placeholders keep their transforms.
void bakeTransforms(Scene& scene);
// Emits every object's group, in list order.
void emitScene(Scene& scene, StrokeContainer& container);
