/*
 * Reads a scene document into objects indexed by id, bakes each loaded object's transform into its
 * strokes, and emits every group into a stroke container.
 */
#include "paint/scene.h"

#include "serializer/document.h"
#include "serializer/exception.h"

namespace {

void readObject(const TextureRef& texture, SceneObject& object,
                Serializer::ElementReader& element) {
  while (Serializer::ElementReader* child = element.nextChild()) {
    // A later "empty" or "filename" child replaces the group made by an earlier one;
    // isEmptyObject, once set, stays set.
    if (child->name() == "empty") {
      object.group = std::make_shared<StrokeObjectGroup>();
      object.group->setTexture(texture);
      object.isEmptyObject = true;
    } else if (child->name() == "filename") {
      std::string fileName;
      child->readText(&fileName);
      object.group = std::make_shared<StrokeObjectGroup>();
      object.group->setTexture(texture);
      object.group->loadFile(fileName);
      // The snapshot is taken straight after loading, before any transform.
      object.group->snapshot();
    } else if (child->name() == "transform") {
      object.transform.read(*child);
    }
  }
}

}  // namespace

std::shared_ptr<SceneObject> Scene::find(const std::string& id) const {
  auto found = byId.find(id);
  return found == byId.end() ? nullptr : found->second;
}

void readScene(const TextureRef& texture, Scene& scene, const std::string& path) {
  Serializer::DocumentFileReader document(path);
  Serializer::ElementReader* root = document.getChild("scene");
  if (!root) throw ember::Exception("Invalid XML.", "Scene");
  while (Serializer::ElementReader* element = root->nextChild()) {
    if (element->name() != "object") continue;
    auto object = std::make_shared<SceneObject>();
    scene.objects.push_back(object);
    std::string id;
    element->readId(&id);
    element->rewind();  // the id lookup may have moved the cursor
    // A duplicate id points byId at the later object; both stay in objects.
    if (!id.empty()) scene.byId[id] = object;
    readObject(texture, *object, *element);
  }
}

void bakeTransforms(Scene& scene) {
  for (auto& object : scene.objects) {
    if (!object->group || object->isEmptyObject) continue;
    // Applying, marking bounds dirty and snapshotting before the matrix is reset to the identity
    // means a second bake leaves the points where they are.
    object->group->applyTransformer(object->transform);
    object->group->setBoundsDirty(true);  // the points moved
    object->group->snapshot();
    object->transform.matrix = glm::mat4(1.0f);
  }
}

void emitScene(Scene& scene, StrokeContainer& container) {
  // Placeholders emit their empty groups too; objects without a group are skipped.
  for (auto& object : scene.objects)
    if (object->group) object->group->emit(container);
}
